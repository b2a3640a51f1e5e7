#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

TEST(Input, EdgesLastExactlyOneFrame) {
    Runtime runtime;
    Input& input = runtime.input();
    input.setButton("Fire1", true);
    input.setKey(Key::F, true);
    runtime.step(0.1f);
    EXPECT_TRUE(input.buttonDown("Fire1"));
    EXPECT_TRUE(input.keyDown(Key::F));
    runtime.step(0.1f);
    EXPECT_FALSE(input.buttonDown("Fire1"));
    EXPECT_TRUE(input.button("Fire1"));
    input.setButton("Fire1", false);
    runtime.step(0.1f);
    EXPECT_TRUE(input.buttonUp("Fire1"));
    EXPECT_FALSE(input.button("Fire1"));
}

// A click whose press and release both come before a frame (a slow frame, or a quick tap) still
// fires in that frame and lets go in the next.
TEST(Input, APressReleasedWithinAFrameStillHoldsForThatFrame) {
    Runtime runtime;
    Input& input = runtime.input();
    input.setKey(Key::F, true);
    input.setKey(Key::F, false);
    input.setButton("Zoom", true);
    input.setButton("Zoom", false);
    runtime.step(0.1f);
    EXPECT_TRUE(input.keyDown(Key::F));
    EXPECT_TRUE(input.key(Key::F));
    EXPECT_TRUE(input.buttonDown("Zoom"));
    runtime.step(0.1f);
    EXPECT_TRUE(input.keyUp(Key::F));
    EXPECT_FALSE(input.key(Key::F));
    EXPECT_TRUE(input.buttonUp("Zoom"));
    runtime.step(0.1f);
    EXPECT_FALSE(input.keyUp(Key::F));
    EXPECT_FALSE(input.keyDown(Key::F));
}

TEST(Input, SmoothedAxisApproachesTheRawValue) {
    Runtime runtime;
    Input& input = runtime.input();
    input.setAxis("Horizontal", 1);
    runtime.step(0.1f);
    EXPECT_FLOAT_EQ(input.axisRaw("Horizontal"), 1);
    // One 0.1 s step moves the axis by 0.3, so the ten further steps are more than enough to reach
    // 1, where it stops.
    EXPECT_NEAR(input.axis("Horizontal"), 0.3f, 1e-5);
    for (int i = 0; i < 10; ++i) runtime.step(0.1f);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1);
    input.setAxis("Horizontal", -1);
    runtime.step(0.1f);
    // Reversing direction restarts from zero: the result is 0 - 0.3, not 1 - 0.3 = 0.7.
    EXPECT_NEAR(input.axis("Horizontal"), -0.3f, 1e-5);
}

// A stick holds a position; a fast flick of the mouse moves well past one unit in a frame.
TEST(Input, StickAxesAreClampedAndTheMousesMotionIsNot) {
    Input input;
    input.setAxis("Joystick Look X", 3);
    input.setAxis("Mouse X", 6.6f);
    input.setAxis("Mouse Y", -12);
    EXPECT_FLOAT_EQ(input.axisRaw("Joystick Look X"), 1);
    EXPECT_FLOAT_EQ(input.axisRaw("Mouse X"), 6.6f);
    EXPECT_FLOAT_EQ(input.axisRaw("Mouse Y"), -12);
}

TEST(Input, KeyNames) {
    EXPECT_EQ(keyFromName("F"), Key::F);
    EXPECT_EQ(keyFromName("1"), Key::Alpha1);
    EXPECT_EQ(keyFromName("Back"), Key::Escape);
    EXPECT_EQ(keyFromName("Escape"), Key::Escape);
    EXPECT_EQ(keyFromName("NoSuchKey"), std::nullopt);
}

}  // namespace
}  // namespace engine
