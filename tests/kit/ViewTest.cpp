/*
 * Feeds look and move input to the player rig and checks where the player faces and where the
 * camera ends up. Look input turns the player or, for an idle player in third person, the camera
 * around it, and the camera follows from the result. Input values stay set until a test clears
 * them, so each amount is applied again on every frame that runs.
 */
#include "kit/CameraControl.h"
#include "kit/MouseLook.h"
#include "tests/kit/KitScene.h"

namespace kit_test {
namespace {

class ViewTest : public KitScene {
protected:
    engine::Vec3 cameraPosition() const { return rig.camera->transform().position(); }
    engine::Vec3 cameraForward() const { return rig.camera->transform().forward(); }
    float playerYaw() const { return rig.player->transform().eulerAngles().y; }
};

TEST_F(ViewTest, LookAxesTurnThePlayerAndTiltTheView) {
    input->lookX = 2;
    input->lookY = 1.5f;
    run(10);
    // One unit of look input is one degree a frame here, so ten frames of 2 and 1.5 give a yaw of
    // 20 and a pitch of 15.
    EXPECT_NEAR(playerYaw(), 20, 1e-3f);
    EXPECT_FLOAT_EQ(rig.mouseLook->horizontalDelta, 2);
    EXPECT_NEAR(rig.mouseLook->pitch, 15, 1e-3f);
    EXPECT_GT(cameraForward().y, 0.2f);  // looking up
    EXPECT_GT(cameraForward().x, 0.2f);  // turned right

    input->lookY = 100;
    run(1);
    // The pitch stops at 80 degrees however large the input, so the view cannot tip over the
    // vertical.
    EXPECT_FLOAT_EQ(rig.mouseLook->pitch, 80);
}

TEST_F(ViewTest, InvertedYTiltsTheOtherWay) {
    rig.mouseLook->invertY = true;
    input->lookX = 2;
    input->lookY = 1.5f;
    run(10);
    EXPECT_NEAR(rig.mouseLook->pitch, -15, 1e-3f);
    EXPECT_NEAR(playerYaw(), 20, 1e-3f) << "turning stays as it was";
}

TEST_F(ViewTest, TurningChangesTheWalkingDirection) {
    input->lookX = 90;
    run(1);
    // The look input must be cleared, or the player would turn another 90 degrees on each walking
    // frame.
    input->lookX = 0;
    input->moveY = 1;
    run(50);
    // One second of walking covers 4 m, now along +x.
    EXPECT_NEAR(playerPosition().x, 4, 0.05f);
    EXPECT_NEAR(playerPosition().z, 0, 0.05f);
}

TEST_F(ViewTest, SwitchedOffItNeitherTurnsNorReportsADelta) {
    rig.mouseLook->setEnabled(false);
    input->lookX = 3;
    run(5);
    EXPECT_NEAR(playerYaw(), 0, 1e-3f);
    EXPECT_FLOAT_EQ(rig.mouseLook->horizontalDelta, 0);
}

TEST_F(ViewTest, ThirdPersonDistanceSwitchesTheCameraBehindThePlayer) {
    run(2);
    EXPECT_NEAR(distance(cameraPosition(), playerPosition()), 0, 1e-4f);
    EXPECT_FALSE(rig.cameraControl->thirdPerson);

    rig.cameraControl->thirdPersonDistance = 3.75f;
    // The mode flips within one frame, but the camera is given 30 more to reach its new distance.
    run(1);
    EXPECT_TRUE(rig.cameraControl->thirdPerson);
    EXPECT_NEAR(rig.cameraControl->camModeSwitchedTime, runtime.time().time, 1e-4);
    run(30);
    EXPECT_NEAR(cameraPosition().z, playerPosition().z - 3.75f, 1e-3f);
    EXPECT_GT(cameraPosition().y, playerPosition().y);

    rig.cameraControl->thirdPersonDistance = 0;
    run(30);
    EXPECT_FALSE(rig.cameraControl->thirdPerson);
    EXPECT_NEAR(distance(cameraPosition(), playerPosition()), 0, 1e-4f);
}

TEST_F(ViewTest, AWallBehindPullsTheThirdPersonCameraIn) {
    box("Wall", {0, 1.5f, -2}, {10, 3, 0.5f});
    rig.cameraControl->thirdPersonDistance = 3.75f;
    run(30);
    // The wall's near face is at z = -1.75, while the full distance would put the camera at -3.75,
    // beyond the wall.
    EXPECT_GT(cameraPosition().z, -1.75f);
}

TEST_F(ViewTest, InThirdPersonAnIdlePlayerIsCircledNotTurned) {
    rig.cameraControl->thirdPersonDistance = 3.75f;
    run(1);
    input->lookX = 3;
    run(10);
    EXPECT_TRUE(rig.mouseLook->thirdPersonIdleRotation);
    EXPECT_NEAR(playerYaw(), 0, 1e-3f);
    // The ten frames of 3 degrees go to the orbit. On the first step the player takes over those
    // 30 degrees and the orbit returns to zero, so the view does not jump.
    EXPECT_NEAR(rig.mouseLook->orbitYaw, 30, 1e-3f);

    input->lookX = 0;
    input->moveY = 1;
    run(1);
    EXPECT_FALSE(rig.mouseLook->thirdPersonIdleRotation);
    EXPECT_NEAR(playerYaw(), 30, 1e-3f);
    EXPECT_FLOAT_EQ(rig.mouseLook->orbitYaw, 0);
}

TEST_F(ViewTest, SlowMotionLastsItsRealTimeAndSparesAPause) {
    rig.fpsPlayer->slowMotion(0.5f);
    EXPECT_FLOAT_EQ(runtime.time().timeScale, 0.35f);
    // Thirty frames are 0.6 s of real time but only 0.21 s at a scale of 0.35, so the return to 1
    // shows that the half second is not counted in slowed time.
    run(30);
    EXPECT_FLOAT_EQ(runtime.time().timeScale, 1);

    rig.fpsPlayer->slowMotion(0.5f);
    runtime.setTimeScale(0);
    run(30);
    // When slow motion runs out during a pause, it must not set the scale back to 1 and restart
    // the game.
    EXPECT_FLOAT_EQ(runtime.time().timeScale, 0);
}

}  // namespace
}  // namespace kit_test
