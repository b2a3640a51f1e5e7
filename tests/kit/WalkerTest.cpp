/*
 * Feeds movement, crouch, jump and lean input to the walker for a number of frames and compares
 * the distance covered, the eye height and the state flags. Fifty frames make a second, so the
 * distance over 50 frames is the speed. The player's position is its eye, which is why standing on
 * the ground reads as y = kEye.
 */
#include "engine/physics/CapsuleCollider.h"
#include "kit/Walker.h"
#include "tests/kit/KitScene.h"

namespace kit_test {
namespace {

using WalkerTest = KitScene;

struct MoveCase {
    const char* name;
    float moveX, moveY;
    bool sprint;
    // Expected displacement over one second; the diagonal is 4 / sqrt(2) = 2.828 on each axis.
    engine::Vec3 perSecond;
};

TEST_F(WalkerTest, MovesAtTheSpeedOfItsGait) {
    const MoveCase cases[] = {
        {"walk forward", 0, 1, false, {0, 0, 4}},
        {"walk back", 0, -1, false, {0, 0, -4}},
        {"strafe right", 1, 0, false, {4, 0, 0}},
        {"sprint", 0, 1, true, {0, 0, 7}},
        {"sprint needs forward input", 1, 0, true, {4, 0, 0}},
        {"diagonal is no faster", 1, 1, false, {2.828f, 0, 2.828f}},
        {"two inputs add up but clamp", 0, 2, false, {0, 0, 4}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        rig.player->transform().setPosition({0, kEye, 0});
        // Lets the walker settle after being moved by hand, so the measurement starts at rest on
        // the ground.
        run(2);
        input->moveX = c.moveX;
        input->moveY = c.moveY;
        input->sprintHold = c.sprint;
        const engine::Vec3 before = playerPosition();
        run(50);
        const engine::Vec3 moved = playerPosition() - before;
        // One frame at speed 4 covers 0.08, so a tolerance of 0.01 demands full speed from the
        // first frame.
        EXPECT_NEAR(moved.x, c.perSecond.x, 0.01f);
        EXPECT_NEAR(moved.y, 0, 0.01f);
        EXPECT_NEAR(moved.z, c.perSecond.z, 0.01f);
        EXPECT_EQ(rig.walker->sprinting, c.sprint && c.moveY > 0);
        // Input left on would carry over into the settling frames of the next case.
        input->moveX = input->moveY = 0;
        input->sprintHold = false;
    }
}

TEST_F(WalkerTest, CrouchPulsesToggleTheEyeHeightAndTheCapsule) {
    run(2);
    EXPECT_TRUE(rig.walker->grounded);
    pulse(&kit::InputRecord::crouchHold);
    run(30);
    EXPECT_TRUE(rig.walker->crouched);
    EXPECT_NEAR(playerPosition().y, 1.1f, 1e-3f);
    EXPECT_NEAR(rig.player->getComponent<engine::CapsuleCollider>()->height(), 1.25f, 1e-3f);

    input->moveY = 1;
    const float z = playerPosition().z;
    run(50);
    EXPECT_NEAR(playerPosition().z - z, 2, 0.01f);  // crouch speed
    input->moveY = 0;

    pulse(&kit::InputRecord::crouchHold);
    // Set as soon as the second press is handled, while the eye still has to travel up to kEye.
    EXPECT_TRUE(rig.walker->risingFromCrouch);
    run(30);
    EXPECT_FALSE(rig.walker->crouched);
    EXPECT_FALSE(rig.walker->risingFromCrouch);
    EXPECT_NEAR(playerPosition().y, kEye, 1e-3f);
}

TEST_F(WalkerTest, AHeldCrouchButtonTogglesOnlyOnce) {
    input->crouchHold = true;
    // Twenty is even: a toggle on every held frame would end standing and fail here.
    run(20);
    EXPECT_TRUE(rig.walker->crouched);
}

TEST_F(WalkerTest, SprintingStandsUpFromACrouch) {
    pulse(&kit::InputRecord::crouchHold);
    input->moveY = 1;
    input->sprintHold = true;
    // A single frame has to do both: leave the crouch and start the sprint.
    run(1);
    EXPECT_FALSE(rig.walker->crouched);
    EXPECT_TRUE(rig.walker->sprinting);
}

TEST_F(WalkerTest, JumpsAndLandsOnTheGround) {
    run(2);
    pulse(&kit::InputRecord::jumpPress);
    // The flag drops with the jump itself, not at some height later.
    EXPECT_FALSE(rig.walker->grounded);
    run(20);
    EXPECT_GT(playerPosition().y, kEye + 0.5f);
    run(60);
    EXPECT_TRUE(rig.walker->grounded);
    EXPECT_NEAR(playerPosition().y, kEye, 1e-3f);
}

TEST_F(WalkerTest, FallsFromAboveUntilItStandsOnTheGround) {
    rig.player->transform().setPosition({0, 5, 0});
    run(5);
    EXPECT_FALSE(rig.walker->grounded);
    run(100);
    EXPECT_TRUE(rig.walker->grounded);
    EXPECT_NEAR(playerPosition().y, kEye, 1e-3f);
}

TEST_F(WalkerTest, AWallStopsThePlayerAndItSlidesAlongIt) {
    box("Wall", {0, 1, 3}, {10, 2, 1});
    input->moveY = 1;
    run(100);
    // The wall's face is at 3 - 0.5 and the player's centre stops 0.4 short of it, at 2.1. Without
    // the wall, 100 frames would reach z = 8.
    EXPECT_NEAR(playerPosition().z, 3 - 0.5f - 0.4f, 0.02f);
    input->moveX = 1;
    const float x = playerPosition().x;
    run(25);
    // Forward stays held, so the sideways share is 2.828 * 0.5 s = 1.41; sticking to the wall
    // would give almost nothing.
    EXPECT_GT(playerPosition().x - x, 1.2f);
    EXPECT_LT(playerPosition().z, 2.5f);
}

TEST_F(WalkerTest, LeaningMovesTheLeanColliderSideways) {
    input->leanRightHold = true;
    run(25);
    EXPECT_FLOAT_EQ(rig.walker->leanAmount, 1);
    EXPECT_NEAR(rig.lean->transform().position().x, 0.4f, 1e-4f);
    input->leanRightHold = false;
    run(25);
    // Letting go must bring the collider all the way back, not leave it at 0.4.
    EXPECT_NEAR(rig.lean->transform().position().x, 0, 1e-4f);
}

TEST_F(WalkerTest, NoMovementWhileThePlayerIsDead) {
    rig.fpsPlayer->applyDamage(100);
    input->moveY = 1;
    run(20);
    EXPECT_NEAR(playerPosition().z, 0, 1e-4f);
    EXPECT_FALSE(rig.walker->moving());
}

}  // namespace
}  // namespace kit_test
