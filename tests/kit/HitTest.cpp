/*
 * Fires the player's gun and sets off blasts in a live scene, then checks who takes the damage and
 * how much. Input flags drive the gun as frames run, a hit goes to the rule registered for the
 * layer of the collider it struck, and the rule or the receivers behind it do the rest. Some tests
 * replace a layer's rule with a recorder and read the recorded hits; others leave the rules alone
 * and read hit points, the effect log or the detonated flags. Weapon and rule state live in the
 * scene, so each test starts afresh.
 */
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/EffectLog.h"
#include "kit/BodyPartReceiver.h"
#include "kit/BreakableObject.h"
#include "kit/ExplosiveObject.h"
#include "kit/FallingObject.h"
#include "kit/HitRules.h"
#include "kit/MineObject.h"
#include "kit/PhysicsLayers.h"
#include "kit/PlayerDamageReceiver.h"
#include "kit/PlayerMenu.h"
#include "tests/kit/KitScene.h"

namespace kit_test {
namespace {

// One dispatched hit, copied out by the recording rule so that a test can check it after the
// frame. The attacker is only compared by address, so it is kept as a plain pointer.
struct Seen {
    int layer;
    float damage;
    const engine::Object* attacker;
    bool explosion;
};

class HitTest : public KitScene {
protected:
    HitTest() {
        // Without the guns every shot in these tests would do nothing. The frame after it lets the
        // rig take up a gun before a test reads the current one.
        rig.player->getComponent<kit::PlayerMenu>()->giveAllWeaponsAndAmmo();
        run(1);
    }
    void recordLayer(int layer) {
        // Setting a rule replaces the one the layer had, so a recorded layer no longer passes
        // damage on to receivers. The lambda holds this fixture, which owns the runtime and so is
        // there whenever the rule is called.
        runtime.state<kit::HitRules>().setRule(layer, [this](const kit::Hit& hit) {
            seen.push_back(
                {hit.collider->object().layer(), hit.damage, hit.attacker, hit.explosion});
        });
    }
    void shoot(int shots) {
        // One frame of fire and four of rest make 5 frames of 0.02 s, the 0.1 s between two shots
        // of the first gun. Fewer frames of rest would let the fire rate swallow the next shot.
        for (int i = 0; i < shots; ++i) {
            input->fireHold = true;
            run(1);
            input->fireHold = false;
            run(4);
        }
    }
    const engine::EffectLog& effects() { return runtime.state<engine::EffectLog>(); }

    std::vector<Seen> seen;
};

// A shot hits with full damage up to the gun's full-damage range, then less, down to half at
// the end of its range.
TEST_F(HitTest, DamageFallsOffBeyondTheFullDamageRange) {
    kit::WeaponBehavior& rifle = *rig.weapons->currentWeaponBehavior();
    rifle.damage = 40;
    rifle.fullDamageRange = 20;
    rifle.range = 60;
    // Any spread would turn the shot off the axis and make the distance travelled, and so the
    // damage, inexact.
    rifle.spread = 0;
    recordLayer(kit::layers::kEnemies);
    const struct {
        float distance;
        // The loss grows evenly from none at 20 m to half at 60 m. At 40 m the shot is halfway, so
        // 40 loses a quarter and gives 30; at 59 m it is 39/40 of the way and gives 40 * (1 -
        // 0.4875) = 20.5.
        float damage;
    } cases[] = {{10, 40}, {20, 40}, {40, 30}, {59, 20.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        // The box is 1 m deep, so its centre lies half a metre past the distance under test and
        // its front face exactly at it.
        engine::Object& target =
            box("Enemy", {0, kEye, c.distance + 0.5f}, {4, 4, 1}, kit::layers::kEnemies);
        seen.clear();
        shoot(1);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NEAR(seen[0].damage, c.damage, 0.01f);
        // The cases go outward, so a target left standing would stop the next shot before it
        // reached the farther one.
        runtime.destroy(target);
        run(1);
    }
}

TEST_F(HitTest, AHitReachesTheRuleOfItsLayerOnly) {
    recordLayer(kit::layers::kEnemies);
    recordLayer(kit::layers::kCharacters);
    box("Enemy", {0, kEye, 10}, {2, 2, 1}, kit::layers::kEnemies);
    shoot(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].layer, kit::layers::kEnemies);
    // This is the first gun's own damage, undiminished at 9.5 m.
    EXPECT_FLOAT_EQ(seen[0].damage, 25);
    EXPECT_EQ(seen[0].attacker, rig.player);
    EXPECT_FALSE(seen[0].explosion);
    ASSERT_EQ(effects().impacts().size(), 2u);
    EXPECT_EQ(effects().impacts().back().layer, kit::layers::kEnemies);
    // The tracer ends on the near face of the box, 10 - 0.5 m away.
    EXPECT_NEAR(effects().tracers().back().tracerDistance, 9.5f, 0.1f);
}

TEST_F(HitTest, ALayerWithoutARuleGetsOnlyTheImpactEffect) {
    constexpr int kUnservedLayer = 8;  // no rule of the kit or the game serves it
    engine::Object& wall = box("Wall", {0, kEye, 10}, {2, 2, 1}, kUnservedLayer);
    shoot(1);
    EXPECT_FALSE(runtime.state<kit::HitRules>().hasRule(8));
    ASSERT_EQ(effects().impacts().size(), 1u);
    EXPECT_EQ(effects().impacts().back().collider.get(), wall.getComponent<engine::Collider>());
    // The player looks along +z, so the face that was hit points back along -z.
    EXPECT_NEAR(effects().impacts().back().normal.z, -1, 1e-3f);
}

// The cover's front face is at 4.5 m and the enemy's at 9.5 m, both on the line of fire. One
// record for the prop layer shows both that the bullet went no farther and that the new rule took
// the place of the kit's.
TEST_F(HitTest, TheNearestHitStopsTheBulletAndTheGameMayReplaceARule) {
    recordLayer(kit::layers::kEnemies);
    recordLayer(kit::layers::kProps);
    box("Cover", {0, kEye, 5}, {2, 2, 1}, kit::layers::kProps);
    box("Enemy", {0, kEye, 10}, {2, 2, 1}, kit::layers::kEnemies);
    shoot(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].layer, kit::layers::kProps);
}

// The crate starts with 30 hit points and each shot takes 25: 30, 5, -20. The total is not held at
// zero, so a third hit would show as -45; it stays at -20 because breaking switched the collider
// off.
TEST_F(HitTest, LayerZeroPropsTakeTheDamageOnTheirReceivers) {
    engine::Object& crate = box("Crate", {0, kEye, 10}, {2, 2, 1});
    auto& breakable = crate.addComponent<kit::BreakableObject>();
    shoot(1);
    EXPECT_FLOAT_EQ(breakable.hitPoints, 5);
    EXPECT_FALSE(breakable.broken);
    shoot(1);
    EXPECT_TRUE(breakable.broken);
    EXPECT_FALSE(crate.getComponent<engine::Collider>()->enabled());
    shoot(1);  // passes where the crate was
    EXPECT_FLOAT_EQ(breakable.hitPoints, -20);
}

TEST_F(HitTest, AHitOnAPropChildFindsTheReceiverOnItsParent) {
    engine::Object& shelf = runtime.createObject("Shelf");
    shelf.transform().setPosition({0, kEye, 10});
    auto& breakable = shelf.addComponent<kit::BreakableObject>();
    // Only the child has a collider and only the parent has a receiver, so the damage must be
    // looked up the hierarchy from what was hit.
    engine::Object& board = runtime.createObject("Board", &shelf);
    board.addComponent<engine::BoxCollider>(engine::Vec3{2, 2, 1});
    shoot(1);
    EXPECT_FLOAT_EQ(breakable.hitPoints, 5);
}

TEST_F(HitTest, AFallingPropDropsOnceHit) {
    engine::Object& lamp = box("Lamp", {0, kEye, 10}, {2, 2, 1});
    auto& falling = lamp.addComponent<kit::FallingObject>();
    // A kinematic body ignores gravity, which keeps the lamp hanging through the first ten frames
    // until the hit lets it go.
    lamp.addComponent<engine::Rigidbody>(2.0f).setIsKinematic(true);
    run(10);
    EXPECT_NEAR(lamp.transform().position().y, kEye, 1e-4f);
    shoot(1);
    EXPECT_TRUE(falling.fallen);
    // The lamp's lower edge hangs 0.8 m above the floor, so it has room for the half metre of drop
    // checked next.
    run(25);
    EXPECT_LT(lamp.transform().position().y, kEye - 0.5f);
}

TEST_F(HitTest, AnExplosivePropBlastsAfterItsDelayAndHurtsThePlayerInRange) {
    engine::Object& tank = box("Tank", {0, kEye, 3}, {1, 1, 1});
    auto& explosive = tank.addComponent<kit::ExplosiveObject>();
    // The player has 100 hit points and stands close to the tank; a blast of 50 hurts without
    // killing, which the two bounds below rely on.
    explosive.blast.damage = 50;
    engine::Object& far = box("FarCrate", {0, 0.5f, 30}, {1, 1, 1});
    auto& farCrate = far.addComponent<kit::BreakableObject>();
    shoot(1);
    EXPECT_TRUE(explosive.detonated);
    // The hit marks the prop as detonated at once, but the blast waits longer than the frames left
    // in the shot. Ten more frames are enough for it.
    EXPECT_TRUE(effects().explosions().empty());
    run(10);
    ASSERT_EQ(effects().explosions().size(), 1u);
    EXPECT_LT(rig.fpsPlayer->hitPoints, 100);
    EXPECT_GT(rig.fpsPlayer->hitPoints, 0);
    EXPECT_FLOAT_EQ(farCrate.hitPoints, 30);
    EXPECT_FALSE(tank.getComponent<engine::Collider>()->enabled());
}

TEST_F(HitTest, BlastsAreDispatchedOncePerObjectAsExplosions) {
    recordLayer(kit::layers::kCharacters);
    engine::Object& body = box("Body", {4, 0.5f, 0}, {1, 1, 1}, kit::layers::kCharacters);
    // A second collider on the same object puts two shapes inside the blast, yet the rule must be
    // called once, or the object would take the damage twice.
    body.addComponent<engine::BoxCollider>(engine::Vec3{0.5f, 2, 0.5f});
    engine::Object& mine = runtime.createObject("Mine");
    mine.transform().setPosition({4, 0, 2});
    // Damage sets the mine off within the call, so the hits are recorded without running a frame.
    mine.addComponent<kit::MineObject>().applyDamage(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].explosion);
    EXPECT_EQ(seen[0].attacker, &mine);
    // The lower bound shows that the blast deals its own damage and does not pass on the 1 that
    // triggered it.
    EXPECT_GT(seen[0].damage, 1);
    EXPECT_LT(seen[0].damage, 150);
}

TEST_F(HitTest, AMineGoesOffWhenThePlayerWalksIntoIt) {
    engine::Object& mine = runtime.createObject("Mine");
    mine.transform().setPosition({0, 0.1f, 3});
    mine.addComponent<engine::SphereCollider>(0.5f).setIsTrigger(true);
    auto& charge = mine.addComponent<kit::MineObject>();
    run(10);
    EXPECT_FALSE(charge.detonated);
    input->moveY = 1;
    // The player covers about 4 m in these 50 frames, enough to reach the trigger, whose near edge
    // is at z = 2.5.
    run(50);
    EXPECT_TRUE(charge.detonated);
    EXPECT_EQ(effects().explosions().size(), 1u);
    EXPECT_TRUE(rig.fpsPlayer->dead());
}

TEST_F(HitTest, PlayerReceiversLowerTheHitPointsOnce) {
    auto* receiver = rig.player->getComponent<kit::PlayerDamageReceiver>();
    engine::Object& shooter = runtime.createObject("Shooter");
    receiver->applyDamage(30, &shooter.transform(), true);
    EXPECT_FLOAT_EQ(rig.fpsPlayer->hitPoints, 70);
    EXPECT_EQ(receiver->lastAttacker.get(), &shooter);
    EXPECT_TRUE(receiver->lastHitWasMelee);

    const kit::HitRules& rules = runtime.state<kit::HitRules>();
    // The player and its lean object have colliders of their own, but both lead to the same hit
    // points. Each dispatch must take 10 once, so 70 becomes 50 after the two.
    for (engine::Object* part : {rig.player, rig.lean}) {
        kit::Hit hit;
        hit.collider = part->getComponent<engine::Collider>();
        hit.damage = 10;
        EXPECT_TRUE(rules.dispatch(hit));
    }
    EXPECT_FLOAT_EQ(rig.fpsPlayer->hitPoints, 50);
    receiver->applyDamage(80);
    // 50 - 80 stops at zero, unlike the hit points of a breakable prop.
    EXPECT_FLOAT_EQ(rig.fpsPlayer->hitPoints, 0);
    EXPECT_TRUE(rig.fpsPlayer->dead());
}

TEST_F(HitTest, ABodyPartScalesItsDamageAndForwardsIt) {
    engine::Object& head = box("Head", {0, 0, 5});
    auto& part = head.addComponent<kit::BodyPartReceiver>();
    part.damageMultiplier = 2;
    kit::BodyPartHit forwarded;
    part.forward = [&](const kit::BodyPartHit& hit) { forwarded = hit; };
    part.applyDamage(15, {0, 0, 1}, {1, 2, 3}, &rig.player->transform(), true, false);
    // The multiplier is applied before forwarding, so the listener and the part's own total both
    // get 15 * 2 = 30.
    EXPECT_FLOAT_EQ(forwarded.damage, 30);
    EXPECT_EQ(forwarded.attacker.get(), rig.player);
    EXPECT_TRUE(forwarded.fromPlayer);
    EXPECT_FLOAT_EQ(part.damageTaken, 30);
}

}  // namespace
}  // namespace kit_test
