/*
 * Checks the clip player's clocks, weights and wrap modes, and the parameters stored by the
 * animator. The fixture holds one object with a one-second walk and a two-second idle; a test
 * starts clips, advances the runtime in steps of 0.1 s and reads the clip states. Time moves only
 * through those steps, so whatever is checked without one has to take effect at once.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

class AnimationTest : public ::testing::Test {
protected:
    void steps(int count) {
        for (int i = 0; i < count; ++i) runtime.step(kFrame);
    }

    // Must come first: the members below are references to objects created in this runtime, and
    // they are initialised in declaration order.
    Runtime runtime;
    Animation& anim = runtime.createObject("Deer").addComponent<Animation>();
    AnimationState& walk = anim.addClip("walk", 1.0f);
    AnimationState& idle = anim.addClip("idle", 2.0f);
};

TEST_F(AnimationTest, CrossFadeBlendsOverTheFadeThenStopsTheOldClip) {
    anim.play("idle");
    anim.crossFade("walk", 0.4f);
    // 0.2 s into a fade of 0.4 s, both weights stand at one half. The old clip keeps playing until
    // the fade is complete.
    steps(2);
    EXPECT_NEAR(walk.weight(), 0.5f, 1e-4);
    EXPECT_NEAR(idle.weight(), 0.5f, 1e-4);
    EXPECT_TRUE(anim.isPlaying("idle"));
    steps(2);
    EXPECT_FLOAT_EQ(walk.weight(), 1);
    EXPECT_FALSE(anim.isPlaying("idle"));
    EXPECT_TRUE(anim.isPlaying("walk"));
}

TEST_F(AnimationTest, CrossFadeToAPlayingClipDoesNotRewindIt) {
    anim.setWrapMode(WrapMode::Loop);
    anim.play("walk");
    steps(3);
    anim.crossFade("walk", 0.25f);
    EXPECT_NEAR(walk.time(), 0.3f, 1e-4);
}

// No step is taken, so both the stop and the full weight must come from play itself, even in the
// middle of a fade.
TEST_F(AnimationTest, PlayStopsTheOthersAtOnce) {
    anim.crossFade("walk", 1);
    anim.play("idle");
    EXPECT_FALSE(anim.isPlaying("walk"));
    EXPECT_FLOAT_EQ(idle.weight(), 1);
}

TEST_F(AnimationTest, SpeedScalesTheClockAndNegativeSpeedRunsFromTheEnd) {
    walk.setSpeed(2);
    anim.play("walk");
    // 0.2 s at double speed is 0.4 of the one-second clip.
    steps(2);
    EXPECT_NEAR(walk.normalizedTime(), 0.4f, 1e-4);
    anim.stop();
    walk.setSpeed(-1);
    anim.play("walk");
    steps(3);
    EXPECT_NEAR(walk.time(), 0.7f, 1e-4);
    // From 0.7 s the clip needs seven more steps back to its start; the eighth makes sure that
    // rounding does not leave it short.
    steps(8);
    EXPECT_FALSE(anim.isPlaying("walk"));
}

// A wrap mode, and whether the clip should still be playing and at which pose once it has run past
// its end.
struct WrapCase {
    WrapMode mode;
    bool playingAfter;
    float poseAfter;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter instead of
// its raw bytes.
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << "mode" << static_cast<int>(c.mode);
}

class WrapModeTest : public AnimationTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapModeTest, ClipPastItsEnd) {
    const WrapCase c = GetParam();
    anim.setWrapMode(c.mode);
    anim.play("walk");
    // 1.3 s into a clip of one second: Loop wraps to 0.3, PingPong is on its way back at 2 - 1.3 =
    // 0.7, ClampForever stays at 1 and Once has stopped at pose 0.
    steps(13);
    EXPECT_EQ(anim.isPlaying("walk"), c.playingAfter);
    EXPECT_NEAR(walk.pose(), c.poseAfter, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Modes, WrapModeTest,
                         ::testing::Values(WrapCase{WrapMode::Once, false, 0.0f},
                                           WrapCase{WrapMode::Loop, true, 0.3f},
                                           WrapCase{WrapMode::PingPong, true, 0.7f},
                                           WrapCase{WrapMode::ClampForever, true, 1.0f}));

TEST_F(AnimationTest, NormalizedTimeCanBeCopiedBetweenPlayers) {
    Animation& shadow = runtime.createObject("Shadow").addComponent<Animation>();
    AnimationState& shadowWalk = shadow.addClip("walk", 1.0f);
    anim.setWrapMode(WrapMode::Loop);
    anim.play("walk");
    steps(4);
    shadow.play("walk");
    // The clips have equal lengths, so the copied fraction 0.4 is also 0.4 s. No step follows,
    // which shows that the new time applies immediately.
    shadowWalk.setNormalizedTime(walk.normalizedTime());
    EXPECT_NEAR(shadowWalk.time(), 0.4f, 1e-4);
}

TEST_F(AnimationTest, PausedGameHoldsTheClock) {
    anim.play("walk");
    runtime.setTimeScale(0);
    steps(5);
    EXPECT_FLOAT_EQ(walk.time(), 0);
}

TEST_F(AnimationTest, UnknownClipIsAWarningAndChangesNothing) {
    anim.play("walk");
    EXPECT_FALSE(anim.crossFade("gallop"));
    EXPECT_TRUE(anim.isPlaying("walk"));
    EXPECT_TRUE(runtime.log().contains(LogLevel::Warning, "gallop"));
}

// triggerCount counts each setTrigger call, but the trigger itself is a single flag: one consume
// clears it even after two sets. A parameter that was never set reads as false.
TEST(Animator, ParametersReadBackAndTriggersCount) {
    Runtime runtime;
    Animator& animator = runtime.createObject("Enemy").addComponent<Animator>();
    animator.setBool("isRun", true);
    animator.setFloat("Speed", 1);
    animator.setTrigger("Hit");
    animator.setTrigger("Hit");
    EXPECT_TRUE(animator.getBool("isRun"));
    EXPECT_FALSE(animator.getBool("Hide"));
    EXPECT_FLOAT_EQ(animator.getFloat("Speed"), 1);
    EXPECT_EQ(animator.triggerCount("Hit"), 2);
    EXPECT_TRUE(animator.consumeTrigger("Hit"));
    EXPECT_FALSE(animator.isTriggerSet("Hit"));
    EXPECT_FALSE(animator.consumeTrigger("Hit"));
}

}  // namespace
}  // namespace engine
