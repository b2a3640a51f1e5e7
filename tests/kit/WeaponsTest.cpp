/*
 * Arms the player and drives the guns through input flags, frame by frame, checking slot choice,
 * fire, reload, zoom and recoil. Flags act either while held or on their rising edge, so tests set
 * them for counted frames of 0.02 s and derive the expected shots and delays from that. A gun
 * comes into the player's hands only after arming and one frame, which is why nearly every test
 * arms first.
 */
#include "engine/render/Camera.h"
#include "engine/render/EffectLog.h"
#include "kit/MouseLook.h"
#include "kit/PlayerMenu.h"
#include "tests/kit/KitScene.h"

namespace kit_test {
namespace {

class WeaponsTest : public KitScene {
protected:
    // A frame has to pass after the guns are given before the current gun can be relied on.
    void arm() {
        rig.player->getComponent<kit::PlayerMenu>()->giveAllWeaponsAndAmmo();
        run(1);
    }
    float fieldOfView() const { return rig.camera->getComponent<engine::Camera>()->fieldOfView; }
};

TEST_F(WeaponsTest, UnarmedUntilGivenAllWeaponsThenHoldsTheFirstSlot) {
    run(2);
    EXPECT_EQ(current(), nullptr);
    // Holding fire with empty hands must do no harm, so some frames run before any gun exists.
    input->fireHold = true;
    run(5);
    arm();
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->weaponName, "AssaultRifle");
    EXPECT_EQ(rig.weapons->currentSlot, 1);
    EXPECT_EQ(current()->ammo, current()->maxAmmo);
}

// Enemies ask for the current gun every frame and get a kept answer; it must never outlive the
// gun leaving the weapon object or the slot changing hands.
TEST_F(WeaponsTest, TheCurrentGunIsNeverOneThatLeftTheWeapons) {
    arm();
    kit::WeaponBehavior* held = current();
    ASSERT_NE(held, nullptr);
    engine::Object& spare = runtime.createObject("Spare", &rig.weapons->object());
    auto& replacement = spare.addComponent<kit::WeaponBehavior>();
    // The spare shares the slot of the held gun, so it can take over as soon as the other one
    // leaves.
    replacement.slot = held->slot;
    replacement.haveWeapon = true;
    held->object().transform().setParent(nullptr);
    // No frame runs between the change of parent and this call, so a kept answer has to be dropped
    // at the change and not at the next step.
    EXPECT_EQ(current(), &replacement);
    held->object().transform().setParent(&rig.weapons->transform());
    runtime.destroy(spare);
    runtime.step(0.02f);
    EXPECT_EQ(current(), held);
    held->slot = 7;
    // The selected slot is still the old one, and with its gun moved to slot 7 nothing is left in
    // it.
    EXPECT_EQ(current(), nullptr);
}

TEST_F(WeaponsTest, SlotFlagsAndNextSelectOwnedGunsOnTheirRisingEdge) {
    arm();
    struct Step {
        bool kit::InputRecord::*flag;
        int expectedSlot;
    };
    // Each step starts from the slot the one before it left. Only slots 1 and 2 are filled, so
    // next from 2 wraps to 1 and previous from 1 wraps to 2.
    const Step steps[] = {
        {&kit::InputRecord::selectWeap2Press, 2},
        {&kit::InputRecord::selectWeap7Press, 2},  // empty slot: no change
        {&kit::InputRecord::selectWeap1Press, 1},
        {&kit::InputRecord::selectNextPress, 2},
        {&kit::InputRecord::selectNextPress, 1},  // wraps
        {&kit::InputRecord::selectPrevPress, 2},
    };
    for (const Step& step : steps) {
        pulse(step.flag);
        EXPECT_EQ(rig.weapons->currentSlot, step.expectedSlot);
        EXPECT_TRUE(current()->object().activeSelf());
    }
    // The last step ended on slot 2, so the gun in slot 1 must have been put away.
    EXPECT_FALSE(rig.weapons->weaponInSlot(1)->object().activeSelf());
}

TEST_F(WeaponsTest, AHeldSlotFlagDoesNotUndoALaterNextPress) {
    arm();
    input->selectWeap2Press = true;
    run(2);
    // Next goes from slot 2 round to 1 while the flag for slot 2 is still set. If that flag were
    // read as a level, the following frames would switch back to 2.
    pulse(&kit::InputRecord::selectNextPress);
    run(3);
    EXPECT_EQ(rig.weapons->currentSlot, 1);
}

TEST_F(WeaponsTest, AutomaticFireKeepsTheFireRateAndEmptiesTheClip) {
    arm();
    input->fireHold = true;
    run(1);
    EXPECT_EQ(current()->shotsFired, 1);
    EXPECT_TRUE(current()->shooting);
    run(49);  // one second in all at 10 shots a second
    // A shot falls on frame 1 and then on every fifth frame, the last on frame 46, which makes 10
    // shots in 50 frames and leaves 20 of the 30 rounds.
    EXPECT_EQ(current()->shotsFired, 10);
    EXPECT_EQ(current()->bulletsLeft, 20);
    EXPECT_EQ(runtime.state<engine::EffectLog>().tracers().size(), 10u);
    EXPECT_TRUE(runtime.state<engine::EffectLog>().tracers().back().fromPlayer);
    input->fireHold = false;
    run(10);
    EXPECT_FALSE(current()->shooting);
}

TEST_F(WeaponsTest, AnEmptyClipReloadsFromTheReserve) {
    arm();
    kit::WeaponBehavior& rifle = *current();
    const int reserve = rifle.ammo;
    input->fireHold = true;
    // The first shot is immediate, so 30 shots have 29 gaps of 0.1 s. The 3 s run here outlast
    // them, and the reload starts by itself while fire is still held.
    run(150);  // 30 shots take 2.9 s
    EXPECT_EQ(rifle.shotsFired, 30);
    EXPECT_TRUE(rifle.reloading);
    EXPECT_EQ(rifle.bulletsLeft, 0);
    input->fireHold = false;
    run(100);  // the reload takes 2 s from the last shot
    EXPECT_FALSE(rifle.reloading);
    EXPECT_EQ(rifle.bulletsLeft, 30);
    // The reserve is counted apart from the clip and pays only for the rounds loaded.
    EXPECT_EQ(rifle.ammo, reserve - 30);
}

TEST_F(WeaponsTest, ReloadPressTopsUpAPartClipAndBlocksFireMeanwhile) {
    arm();
    kit::WeaponBehavior& rifle = *current();
    input->fireHold = true;
    run(1);
    input->fireHold = false;
    pulse(&kit::InputRecord::reloadPress);
    EXPECT_TRUE(rifle.reloading);
    input->fireHold = true;
    // The reload takes 100 frames. These 50 fall inside it, and the 51 after them carry it past
    // its end, where the held trigger fires again.
    run(50);
    EXPECT_EQ(rifle.shotsFired, 1);
    run(51);
    EXPECT_FALSE(rifle.reloading);
    EXPECT_GT(rifle.shotsFired, 1);
}

TEST_F(WeaponsTest, SemiAutomaticGunsNeedANewPressForEachShot) {
    arm();
    pulse(&kit::InputRecord::selectWeap2Press);
    input->fireHold = true;
    // Two seconds of holding would give an automatic gun many shots; here only the first press
    // counts. The frame after the release lets the gun see a new press.
    run(100);
    EXPECT_EQ(current()->shotsFired, 1);
    input->fireHold = false;
    run(1);
    pulse(&kit::InputRecord::fireHold);
    EXPECT_EQ(current()->shotsFired, 2);
}

TEST_F(WeaponsTest, TheScopeNarrowsTheFieldOfView) {
    arm();
    struct Case {
        bool kit::InputRecord::*slot;
        float zoomed;
    };
    for (const Case& c : {Case{&kit::InputRecord::selectWeap2Press, 8},
                          Case{&kit::InputRecord::selectWeap1Press, 45}}) {
        pulse(c.slot);
        input->zoomHold = true;
        // The zoom moves over several frames; 20 are enough for it to land exactly on its target,
        // in and out.
        run(20);
        EXPECT_TRUE(rig.fpsPlayer->zoomed);
        EXPECT_FLOAT_EQ(fieldOfView(), c.zoomed);
        input->zoomHold = false;
        run(20);
        EXPECT_FALSE(rig.fpsPlayer->zoomed);
        EXPECT_FLOAT_EQ(fieldOfView(), 60);
    }
}

// The player's scope sensitivity turns the view through the scope that much faster, and only
// there.
TEST_F(WeaponsTest, TheScopeSensitivityScalesTheTurnThroughTheScopeOnly) {
    arm();
    pulse(&kit::InputRecord::selectWeap2Press);
    rig.mouseLook->scopeSensitivity = 2;
    EXPECT_FLOAT_EQ(rig.mouseLook->degreesPerUnitX(), 1) << "without the scope";
    input->zoomHold = true;
    run(20);
    // The turn shrinks with the field of view, 8 of 60 degrees, and the sensitivity multiplies
    // that: 2 * 8 / 60 is about 0.27 degrees a unit, against 1 without the scope.
    EXPECT_FLOAT_EQ(rig.mouseLook->degreesPerUnitX(), 2 * 8.0f / 60);
    EXPECT_FLOAT_EQ(rig.mouseLook->degreesPerUnitY(), 2 * 8.0f / 60);
}

// The kick tilts the view at once and settles back to where the player aimed, so a second shot
// fired before it settles leaves the aim higher than the first.
TEST_F(WeaponsTest, RecoilKicksTheAimUpAndSettlesBack) {
    arm();
    kit::WeaponBehavior& rifle = *current();
    rifle.recoil = 2;
    rifle.recoilRecovery = 10;
    rifle.semiAuto = true;
    // This equals the two frames of a pulse, so the second pulse is not refused by the fire rate.
    rifle.fireRate = 0.04f;
    rig.mouseLook->pitch = 5;
    pulse(&kit::InputRecord::fireHold);
    const float afterOne = rig.mouseLook->pitch;
    // The kick lifts the pitch from 5 to 7, and recovery takes back 0.2 degrees a frame, so at
    // most 0.4 is gone after the two frames of the pulse.
    EXPECT_GT(afterOne, 6.5f);
    EXPECT_LE(afterOne, 7);
    pulse(&kit::InputRecord::fireHold);
    EXPECT_GT(rig.mouseLook->pitch, afterOne);
    run(50);  // 4 degrees at 10 a second take 0.4 s
    EXPECT_NEAR(rig.mouseLook->pitch, 5, 1e-4);
}

TEST_F(WeaponsTest, ADeadOrRestartingPlayerNeitherFiresNorZooms) {
    arm();
    input->fireHold = true;
    input->zoomHold = true;
    rig.fpsPlayer->restarting = true;
    run(10);
    EXPECT_EQ(current()->shotsFired, 0);
    EXPECT_FALSE(rig.fpsPlayer->zoomed);
    rig.fpsPlayer->restarting = false;
    // Fire and zoom stay held throughout, so once restarting is cleared only death can be what
    // keeps the gun silent.
    rig.fpsPlayer->applyDamage(500);
    run(10);
    EXPECT_EQ(current()->shotsFired, 0);
    EXPECT_FLOAT_EQ(rig.fpsPlayer->hitPoints, 0);
}

}  // namespace
}  // namespace kit_test
