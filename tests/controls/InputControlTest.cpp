/*
 * Drives the player's input component inside a campaign scene and checks the holds, presses and
 * axes it publishes. Each test builds its own fixture, feeds it through the runtime's named axes
 * and buttons or by calling the component's handlers, and usually steps the scene before reading
 * the result back from the input, camera, player or UI. Device axes and buttons are set before a
 * step because the component picks them up during a frame. The start-run and health tests also
 * depend on the order of steps, since the level's start-up falls two seconds in.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"

#include <cmath>

#include "support/CampaignFixture.h"

namespace game {
namespace {

using testing::CampaignFixture;
using testing::LayoutSpec;

constexpr float kFrame = CampaignFixture::kFrame;

// A raw stick position and the length the move vector should have once the dead zone is taken out.
struct DeadzoneCase {
    float x, y;
    float magnitude;
};

class Deadzone : public ::testing::TestWithParam<DeadzoneCase> {};

// Starts at 0 on the rim of the dead zone and reaches 1 at full deflection, keeping direction.
TEST_P(Deadzone, TheMoveStickIsRescaledOutsideTheDeadZone) {
    const auto [x, y, magnitude] = GetParam();
    CampaignFixture scene;
    scene.runtime.input().setAxis("Joystick Move X", x);
    scene.runtime.input().setAxis("Joystick Move Y", y);
    scene.step(0.5f);
    const engine::Vec2 move = scene.input().moveInput;
    EXPECT_NEAR(std::sqrt(move.x * move.x + move.y * move.y), magnitude, 1e-4);
    // A zero move has no direction to compare. Otherwise the cross products match when the move is
    // parallel to the stick: for (0.6, 0.8) both are 0.48.
    if (magnitude > 0) {
        EXPECT_NEAR(move.y * x, move.x * y, 1e-4);
    }
    EXPECT_FLOAT_EQ(scene.input().moveX, move.x);
}

// The rim lies at 0.25, so -0.625 gives (0.625 - 0.25) / (1 - 0.25) = 0.5. The pair (0.6, 0.8) has
// length 1, which shows that the dead zone works on the vector's length and not on each axis.
INSTANTIATE_TEST_SUITE_P(InputControl, Deadzone,
                         ::testing::Values(DeadzoneCase{0.2f, 0, 0}, DeadzoneCase{0, 0.25f, 0},
                                           DeadzoneCase{1, 0, 1}, DeadzoneCase{0.6f, 0.8f, 1},
                                           DeadzoneCase{-0.625f, 0, 0.5f}));

// Which of the four buttons are held, and the axes they should add up to, with right and forward
// positive.
struct ButtonsCase {
    bool left, right, forward, back;
    float x, y;
};

class DirectionButtons : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(DirectionButtons, OpposingButtonsCancel) {
    const auto c = GetParam();
    CampaignFixture scene;
    scene.input().MoveLeft(c.left);
    scene.input().MoveRight(c.right);
    scene.input().MoveFarward(c.forward);
    scene.input().Moveback(c.back);
    scene.step(kFrame);
    EXPECT_FLOAT_EQ(scene.input().moveXButton, c.x);
    EXPECT_FLOAT_EQ(scene.input().moveYButton, c.y);
    // The stick is at rest here, so the combined axis equals the one made from the buttons.
    EXPECT_FLOAT_EQ(scene.input().moveY, c.y);
}

INSTANTIATE_TEST_SUITE_P(InputControl, DirectionButtons,
                         ::testing::Values(ButtonsCase{true, false, false, false, -1, 0},
                                           ButtonsCase{true, true, false, false, 0, 0},
                                           ButtonsCase{false, true, true, false, 1, 1},
                                           ButtonsCase{false, false, true, true, 0, 0},
                                           ButtonsCase{false, false, false, true, 0, -1}));

// The hold follows the axis for as long as it is deflected, while the press is true only in the
// frame where the hold begins.
TEST(InputControl, ADpadPressLastsOneFrameAndTheCentreClearsTheAxis) {
    CampaignFixture scene;
    InputControl& input = scene.input();
    scene.runtime.input().setAxis("Xbox Dpad X", 1);
    scene.step(kFrame);
    EXPECT_TRUE(input.xboxDpadRightHold);
    EXPECT_TRUE(input.xboxDpadRightPress);
    scene.step(kFrame);
    EXPECT_TRUE(input.xboxDpadRightHold);
    EXPECT_FALSE(input.xboxDpadRightPress);

    // The return to centre is what makes the next deflection a new press; without it the hold
    // would simply go on.
    scene.runtime.input().setAxis("Xbox Dpad X", 0);
    scene.step(1.0f);
    EXPECT_FALSE(input.xboxDpadRightHold);
    EXPECT_FALSE(input.xboxDpadLeftHold);
    scene.runtime.input().setAxis("Xbox Dpad X", 1);
    scene.step(kFrame);
    EXPECT_TRUE(input.xboxDpadRightPress) << "a new hold presses again";

    // X is still held at 1, so this also shows that the vertical pair finds its own press while
    // the horizontal one is held. Negative Y is down.
    scene.runtime.input().setAxis("Xbox Dpad Y", -1);
    scene.step(kFrame);
    EXPECT_TRUE(input.xboxDpadDownHold);
    EXPECT_TRUE(input.xboxDpadDownPress);
    EXPECT_FALSE(input.xboxDpadUpHold);
}

// The slot asked for and the slot then selected, where -1 means none.
class WeaponSlots : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(WeaponSlots, ChangeWeaponSetsAtMostOneSlot) {
    CampaignFixture scene;
    // Slot 3 is chosen first so that a number outside 1 to 9 has something to clear: after 0, 10
    // or -2 the answer must be -1, not a leftover 3.
    scene.input().ChangeWeapon(3);
    scene.input().ChangeWeapon(GetParam().first);
    EXPECT_EQ(scene.input().selectedSlot(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(InputControl, WeaponSlots,
                         ::testing::Values(std::pair{1, 1}, std::pair{9, 9}, std::pair{0, -1},
                                           std::pair{10, -1}, std::pair{-2, -1}));

// The second call comes at 0.1 s and the last check at 0.26 s. Had the second call restarted the
// pulse, crouch would hold until 0.35 s; it is the first pulse's end at 0.25 s that clears it.
TEST(InputControl, TheFirstCrouchPulseEndsAQuarterSecondAfterIt) {
    CampaignFixture scene;
    scene.input().CrouchAction();
    scene.step(0.1f);
    scene.input().CrouchAction();
    EXPECT_TRUE(scene.input().crouchHold);
    scene.step(0.16f);
    EXPECT_FALSE(scene.input().crouchHold);
}

// The keyboard's and a pad's buttons reach the walker: crouch toggles through its pulse, sprint
// and the two leans are held.
TEST(InputControl, TheCrouchSprintAndLeanButtonsReachTheWalkersInput) {
    CampaignFixture scene;
    scene.step(3);  // past the start run, which holds sprint itself
    engine::Input& keys = scene.runtime.input();
    keys.setButton("Crouch", true);
    keys.setButton("Sprint", true);
    keys.setButton("Lean Left", true);
    scene.step(kFrame);
    EXPECT_TRUE(scene.input().crouchHold);
    EXPECT_TRUE(scene.input().sprintHold);
    EXPECT_TRUE(scene.input().leanLeftHold);
    EXPECT_FALSE(scene.input().leanRightHold);
    keys.setButton("Sprint", false);
    keys.setButton("Lean Left", false);
    // Long enough for the quarter-second crouch pulse to run out. Crouch drops although its button
    // is still down, while sprint and lean drop because theirs were let go.
    scene.step(0.3f);
    EXPECT_FALSE(scene.input().crouchHold) << "the crouch pulse ended";
    EXPECT_FALSE(scene.input().sprintHold);
    EXPECT_FALSE(scene.input().leanLeftHold);
}

// The handlers are called before the step, and one frame later neither has left a hold or a move
// axis behind. Jump is set only on the runtime's input, so its flag staying false shows that the
// buttons were not read.
TEST(InputControl, WhileRestartingNoInputIsReadButTheStopStepRuns) {
    CampaignFixture scene;
    scene.player().restarting = true;
    scene.input().FireButton(true);
    scene.input().MoveFarward(true);
    scene.runtime.input().setButton("Jump", true);
    scene.step(kFrame);
    EXPECT_FALSE(scene.input().fireHold);
    EXPECT_FALSE(scene.input().jumpHold);
    EXPECT_FLOAT_EQ(scene.input().moveYButton, 0);
    EXPECT_FALSE(scene.input().forwardHold);
}

// Makes the same forward and Jump presses as the restart test, with the opposite outcome: the
// button is read and the forward hold outlives the frame.
TEST(InputControl, AfterTheWinInputIsReadButTheStopStepNoLongerRuns) {
    CampaignFixture scene;
    scene.manager().isGameOverCalled = true;
    scene.input().MoveFarward(true);
    scene.runtime.input().setButton("Jump", true);
    scene.step(kFrame);
    EXPECT_TRUE(scene.input().jumpHold);
    EXPECT_TRUE(scene.input().forwardHold);
    EXPECT_TRUE(scene.input().sprintHold);
}

// The fixture's start-move point lies 5 m below the start on world z; the run lasts while the
// player's z is at or past the point's.
TEST(InputControl, TheStartRunHoldsSprintAndForwardUntilThePointIsPassed) {
    LayoutSpec layout;
    layout.runAtStart = true;
    CampaignFixture scene(1, {layout});
    InputControl& input = scene.input();
    scene.step(kFrame);
    EXPECT_FALSE(input.forwardHold) << "waits for the briefing to end";

    // Set by hand in place of the briefing's end; the layout's runAtStart alone does not start the
    // run.
    scene.manager().isStartRunning = true;
    scene.step(kFrame);
    EXPECT_TRUE(input.sprintHold);
    EXPECT_TRUE(input.forwardHold);
    EXPECT_TRUE(input.toggleCameraHold);
    EXPECT_FLOAT_EQ(scene.camera().thirdPersonDistance, 3.75f);

    const engine::Vec3 goal =
        scene.manager().levelManager[0].StartMovePoint->transform().position();
    // The run needs the player's z to be at or above the point's, so 0.1 m below it is enough to
    // end the run on the next frame.
    scene.player().transform().setLocalPosition({goal.x, goal.y, goal.z - 0.1f});
    scene.step(kFrame);
    EXPECT_FALSE(input.sprintHold);
    EXPECT_FALSE(input.forwardHold);
    EXPECT_FALSE(input.toggleCameraHold);
    EXPECT_TRUE(scene.mouseLook().enabled());
    EXPECT_FLOAT_EQ(scene.camera().thirdPersonDistance, 0) << "back in first person";

    // Standing on the point again meets the run's position condition, so this checks that a
    // forward press made after the run is left alone there.
    scene.player().transform().setLocalPosition(goal);
    input.MoveFarward(true);
    scene.step(kFrame);
    EXPECT_TRUE(input.forwardHold) << "the run comes once";
}

TEST(InputControl, TwoSecondsInThePlayerGetsTheLevelsHealth) {
    LayoutSpec layout;
    layout.health = 250;
    layout.runAtStart = true;
    CampaignFixture scene(1, {layout});
    // The two steps fall on either side of the two-second mark: at 1.9 s the player still has the
    // 100 it began with, at 2.1 s the layout's 250.
    scene.step(1.9f);
    EXPECT_FLOAT_EQ(scene.player().hitPoints, 100);
    scene.step(0.2f);
    EXPECT_FLOAT_EQ(scene.player().hitPoints, 250);
    EXPECT_FALSE(scene.mouseLook().enabled()) << "mouse-look waits for the start run";
}

// The briefing closed at once: the run ends before the level's start-up at two seconds, which
// must not take the look away for the rest of the mission.
TEST(InputControl, AStartRunEndedEarlyKeepsMouseLookAndTheFirstPersonView) {
    LayoutSpec layout;
    layout.runAtStart = true;
    CampaignFixture scene(1, {layout});
    scene.manager().isStartRunning = true;
    scene.step(kFrame);
    const engine::Vec3 goal =
        scene.manager().levelManager[0].StartMovePoint->transform().position();
    scene.player().transform().setLocalPosition({goal.x, goal.y, goal.z - 0.1f});
    // The run ends in this step, about half a second in. The next one carries the clock past two
    // seconds, so the level's start-up comes after the run is over.
    scene.step(0.5f);
    scene.step(2.0f);
    EXPECT_TRUE(scene.mouseLook().enabled());
    EXPECT_FLOAT_EQ(scene.camera().thirdPersonDistance, 0);
}

TEST(InputControl, AHeldDirectionButtonKeepsMovingWithoutAStartRun) {
    CampaignFixture scene;
    scene.step(kFrame);
    scene.input().MoveFarward(true);
    // No handler is called during these ten frames: a direction is held from the call with true
    // until the call with false.
    scene.step(kFrame * 10);
    EXPECT_TRUE(scene.input().forwardHold);
    scene.input().MoveFarward(false);
    scene.step(kFrame);
    EXPECT_FALSE(scene.input().forwardHold);
}

TEST(InputControl, TheHealthBarMeasuresAgainstTheLevelsHealth) {
    LayoutSpec layout;
    layout.health = 250;
    CampaignFixture scene(1, {layout});
    scene.ui().HealthBar = scene.runtime.createObject("HealthBar").addComponent<engine::Image>();
    // The two-second start-up has to pass first, because it sets the player's health to 250 and
    // would overwrite the 125 set below. The bar then shows 125 / 250 = 0.5.
    scene.step(2.1f);
    scene.player().hitPoints = 125;
    scene.step(kFrame);
    EXPECT_FLOAT_EQ(scene.ui().MaxHealth, 250);
    EXPECT_FLOAT_EQ(scene.ui().HealthBar->fillAmount(), 0.5f);
}

// No frame is stepped, so the handlers must act at once. That also means the crouch pulse cannot
// have timed out: the second camera switch is what clears it.
TEST(InputControl, SwithcCameraTogglesTheThirdPersonDistance) {
    CampaignFixture scene;
    InputControl& input = scene.input();
    input.CrouchAction();
    input.SwithcCamera();
    EXPECT_TRUE(input.toggleCameraHold);
    EXPECT_TRUE(input.zoomHold);
    EXPECT_FLOAT_EQ(scene.camera().thirdPersonDistance, 3.75f);
    input.SwithcCamera();
    EXPECT_FALSE(input.zoomHold);
    EXPECT_FALSE(input.crouchHold);
    EXPECT_FLOAT_EQ(scene.camera().thirdPersonDistance, 0);
}

TEST(InputControl, ZoomingShowsTheScopeControlsAfterAQuarterSecond) {
    CampaignFixture scene;
    InputControl& input = scene.input();
    input.ScopeZoomOn = scene.runtime.createObject("ScopeOn");
    input.ScopeZoomOff = scene.runtime.createObject("ScopeOff");
    // Matches the unzoomed state, in which only the off control shows.
    input.ScopeZoomOn->setActive(false);

    input.Zooming();
    EXPECT_TRUE(input.zoomHold);
    // Still short of the quarter second, so the controls have not swapped; the next 0.1 s takes
    // the time to 0.3 s.
    scene.step(0.2f);
    EXPECT_TRUE(input.ScopeZoomOff->activeSelf());
    scene.step(0.1f);
    EXPECT_TRUE(input.ScopeZoomOn->activeSelf());
    EXPECT_FALSE(input.ScopeZoomOff->activeSelf());

    // Leaving the zoom swaps the controls back within the call, with no delay to step through.
    input.Zooming();
    EXPECT_FALSE(input.zoomHold);
    EXPECT_FALSE(input.ScopeZoomOn->activeSelf());
    EXPECT_TRUE(input.ScopeZoomOff->activeSelf());
}

// The input is squared but keeps its sign, then multiplied by the smoothed frame time in sixtieths
// of a second. At 60 frames a second 0.5 gives 0.25; at 30 it gives 0.5, so the turn per second
// stays the same.
TEST(InputControl, TheLookCurveIsTheSquareScaledToSixtyFramesPerSecond) {
    CampaignFixture scene;
    scene.step(1.0f);
    const float frames = scene.runtime.time().smoothDeltaTime * 60;
    EXPECT_NEAR(scene.input().AccelerateInput(0.5f), 0.25f * frames, 1e-5);
    EXPECT_NEAR(scene.input().AccelerateInput(-1), -frames, 1e-5);
}

// The message finds its handler by the string, so the method's name is part of its interface and
// renaming it breaks callers that send the old one. Sprint is expected to be held along with the
// direction.
TEST(InputControl, TouchHandlersAreReachableByName) {
    CampaignFixture scene;
    const engine::Arg on = true;
    scene.input().object().sendMessage("MoveRight", on);
    EXPECT_TRUE(scene.input().rightHold);
    EXPECT_TRUE(scene.input().sprintHold);
}

}  // namespace
}  // namespace game
