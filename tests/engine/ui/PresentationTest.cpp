/*
 * Checks the parts of the UI that change with time or screen size: fades, page snapping, rotation,
 * anchored layout and canvas scaling. The tests hang their elements on one shared canvas object,
 * or put components on it directly, and add only what they need. Timed tests advance the runtime
 * in fixed 0.1 s frames, so expected values follow from the number of steps. Layout tests compare
 * rectangles in pixels of a 1280x720 screen with y growing upwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RotationTween.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

class PresentationTest : public ::testing::Test {
protected:
    void steps(int count) {
        for (int i = 0; i < count; ++i) runtime.step(kFrame);
    }

    Runtime runtime;
    Object& canvas = runtime.createObject("Canvas");
};

// One clock setting and the alpha expected 0.5 s into a one-second fade from 1 to 0. At time scale
// 0.5 a fade on scaled time has seen only 0.25 s, so its alpha is 0.75; at scale 0 it stays at 1
// unless the scale is ignored.
struct FadeCase {
    bool ignoreTimeScale;
    float timeScale;
    float alphaAfterHalf;
};

class FadeTest : public PresentationTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTest, FadeFollowsTheClockItWasGiven) {
    const FadeCase c = GetParam();
    Text& label = runtime.createObject("Hit", &canvas).addComponent<Text>();
    runtime.setTimeScale(c.timeScale);
    label.crossFadeAlpha(0, 1, c.ignoreTimeScale);
    steps(5);
    EXPECT_NEAR(label.fadeAlpha(), c.alphaAfterHalf, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Clocks, FadeTest,
                         ::testing::Values(FadeCase{true, 0, 0.5f}, FadeCase{false, 0, 1},
                                           FadeCase{false, 1, 0.5f}, FadeCase{false, 0.5f, 0.75f}));

TEST_F(PresentationTest, FadeEndsOnItsTargetAndANewFadeStartsFromTheCurrentAlpha) {
    Text& label = runtime.createObject("Hit", &canvas).addComponent<Text>();
    label.crossFadeAlpha(0, 0.2f, true);
    // 0.3 s overruns the 0.2 s fade, so the alpha must stop at the target instead of going below
    // it.
    steps(3);
    EXPECT_FLOAT_EQ(label.fadeAlpha(), 0);
    EXPECT_FALSE(label.fading());
    label.crossFadeAlpha(1, 0.4f, true);
    steps(1);
    // One frame is a quarter of the new 0.4 s fade, which began at 0.
    EXPECT_NEAR(label.fadeAlpha(), 0.25f, 1e-4);
    canvas.addComponent<CanvasGroup>().setAlpha(0.5f);
    label.setColor(Color::white().withAlpha(0.8f));
    // The colour, the fade and the parent's group multiply: 0.8 * 0.25 * 0.5 = 0.1. No step runs
    // in between, so the fade is still at 0.25.
    EXPECT_NEAR(label.visibleAlpha(), 0.8f * 0.25f * 0.5f, 1e-4);
}

TEST_F(PresentationTest, ScrollSnapKeepsThePageInRange) {
    ScrollSnap& view = canvas.addComponent<ScrollSnap>();
    for (const char* page : {"Melee", "Pistol", "Rifle"}) runtime.createObject(page, &canvas);
    int changes = 0;
    view.onPageChange().addListener([&](int) { ++changes; });
    view.previousScreen();
    EXPECT_EQ(view.currentPage(), 0);
    view.nextScreen();
    // Page 7 does not exist, so the view goes to the last one, index 2.
    view.goToScreen(7);
    EXPECT_EQ(view.currentPage(), 2);
    view.nextScreen();
    EXPECT_EQ(view.pageCount(), 3);
    // Only 0 to 1 and 1 to 2 count. The calls at either end leave the page as it was and must not
    // notify.
    EXPECT_EQ(changes, 2);
    // Scrolling has to reach its page even while game time stands still.
    runtime.setTimeScale(0);
    steps(30);
    EXPECT_FLOAT_EQ(view.scrollPosition(), 2);
}

TEST_F(PresentationTest, RotationTweenTurnsOnlyWhileEnabled) {
    RotationTween& tween = canvas.addComponent<RotationTween>();
    tween.degreesPerSecond = 90;
    steps(5);
    EXPECT_NEAR(canvas.transform().localEulerAngles().z, 45, 1e-3);
    tween.setEnabled(false);
    steps(5);
    EXPECT_NEAR(canvas.transform().localEulerAngles().z, 45, 1e-3);
}

TEST_F(PresentationTest, RectTransformOffsetsAndScreenRect) {
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>();
    Object& bar = runtime.createObject("Bar", &canvas);
    RectTransform& layout = bar.addComponent<RectTransform>();
    layout.anchorMin = {0, 1};
    layout.anchorMax = {1, 1};
    layout.setOffsetMin({10, -60});
    layout.setOffsetMax({-10, -20});
    // The anchors span the top edge at y = 720. The left edge is 0 + 10 and the bottom 720 - 60 =
    // 660; the right edge is 1280 - 10 and the top 720 - 20 = 700, which makes the size 1260 by
    // 40.
    EXPECT_EQ(layout.screenRect(), (Rect{{10, 660}, {1260, 40}}));
    // The size beyond the anchors is offsetMax minus offsetMin: -10 - 10 = -20 and -20 + 60 = 40.
    EXPECT_EQ(layout.sizeDelta, (Vec2{-20, 40}));

    Object& marker = runtime.createObject("Marker", &bar);
    RectTransform& markerLayout = marker.addComponent<RectTransform>();
    // The marker's parent is the bar, not the canvas, so the setter has to allow for the parent's
    // own rectangle.
    markerLayout.setScreenPosition({300, 200});
    EXPECT_EQ(markerLayout.screenRect().center(), (Vec2{300, 200}));
}

// A layout made for 1920x1080 keeps its proportions on the 1280x720 screen, and a marker moved
// to a screen point lands there whatever the scale.
TEST_F(PresentationTest, ACanvasScalerScalesOffsetsToTheScreen) {
    canvas.addComponent<Canvas>();
    canvas.addComponent<CanvasScaler>();
    canvas.addComponent<RectTransform>().stretch();
    Object& button = runtime.createObject("Button", &canvas);
    RectTransform& layout = button.addComponent<RectTransform>();
    layout.anchoredPosition = {760, -300};
    layout.sizeDelta = {220, 70};
    const Rect rect = layout.screenRect();
    // The scale is 1280 / 1920 = 720 / 1080 = 2/3, so 760 units from the centre become about 506.7
    // pixels and the 300 units down become 200.
    EXPECT_NEAR(rect.center().x, 640 + 760 * 2.0f / 3, 1e-3);
    EXPECT_NEAR(rect.center().y, 360 - 300 * 2.0f / 3, 1e-3);
    EXPECT_NEAR(rect.size.x, 220 * 2.0f / 3, 1e-3);

    Object& marker = runtime.createObject("Marker", &button);
    RectTransform& markerLayout = marker.addComponent<RectTransform>();
    markerLayout.setScreenPosition({300, 200});
    EXPECT_NEAR(markerLayout.screenRect().center().x, 300, 1e-3);
    EXPECT_NEAR(markerLayout.screenRect().center().y, 200, 1e-3);

    // Width and height ratios blend: a wide screen scales by their geometric mean.
    CanvasScaler scaler;
    // The width ratio is 3840 / 1920 = 2 and the height ratio 1, so the blend is the root of 2 *
    // 1. With the match set to 1, the height alone decides.
    EXPECT_NEAR(scaler.scaleFactor({3840, 1080}), std::sqrt(2.0f), 1e-4);
    scaler.matchWidthOrHeight = 1;
    EXPECT_NEAR(scaler.scaleFactor({3840, 1080}), 1, 1e-4);
}

}  // namespace
}  // namespace engine
