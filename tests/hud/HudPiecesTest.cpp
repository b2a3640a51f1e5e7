/*
 * Steps a runtime by hand and checks two HUD components by their visible results, the opacity of a
 * group and the text of a label.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "hud/FPSDisplay.h"
#include "hud/FadeOut.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

class HudPiecesTest : public ::testing::Test {
protected:
    void steps(int count) {
        for (int i = 0; i < count; ++i) runtime_.step(kFrame);
    }
    engine::Runtime runtime_;
};

TEST_F(HudPiecesTest, FadeOutMovesOpacityOncePerSetFlag) {
    engine::Object& panel = runtime_.createObject("Panel");
    auto& group = panel.addComponent<engine::CanvasGroup>();
    auto& fade = panel.addComponent<FadeOut>();
    fade.speed = -0.6f;
    fade.fadeOut = true;
    fade.fadeIn = true;
    runtime_.step(0.25f);
    // Each flag moves the opacity by speed times the frame time: 0.25 * 0.6 = 0.15, taken twice,
    // brings it from 1 down to 0.7.
    EXPECT_NEAR(group.alpha(), 1 - 2 * 0.25f * 0.6f, 1e-5);
    steps(120);
    EXPECT_FLOAT_EQ(group.alpha(), 0) << "the group keeps its opacity within [0, 1]";
}

TEST_F(HudPiecesTest, FPSDisplaySmoothsTheFrameTime) {
    auto& display = runtime_.createObject("FPS").addComponent<FPSDisplay>();
    display.FPSText = runtime_.createObject("Label").addComponent<engine::Text>();
    runtime_.step(kFrame);
    // The average starts at 0 and moves a tenth of the way to the frame time on each step, so the
    // first gives a tenth of 1/60 s; 300 more bring it to 16.7 ms.
    EXPECT_FLOAT_EQ(display.deltaTime, kFrame * 0.1f);
    steps(300);
    EXPECT_EQ(display.FPSText->text(), "FPS =16.7 ms (60 fps)");
}

TEST_F(HudPiecesTest, FPSDisplayShowsZeroWhilePausedFromTheStart) {
    runtime_.setTimeScale(0);
    auto& display = runtime_.createObject("FPS").addComponent<FPSDisplay>();
    display.FPSText = runtime_.createObject("Label").addComponent<engine::Text>();
    runtime_.step(kFrame);
    // With time stopped the average stays 0, and the rate has to read 0 rather than the result of
    // dividing by it.
    EXPECT_EQ(display.FPSText->text(), "FPS =0.0 ms (0 fps)");
}

}  // namespace
}  // namespace game
