/*
 * Sets off one explosive barrel at a time and checks who is damaged, who is pushed, what counts as
 * a kill and how often the barrel goes off. A shared scene class builds the barrel and places
 * enemies, crates and walls at chosen distances from it, so that expected damage can be worked out
 * by hand. A test places its targets first, triggers the blast, lets the scene run a little, and
 * then reads hit points, velocities, kill counts or the sound and effect logs. Other tests bypass
 * the direct trigger and reach the barrel through accumulated damage or through the hit rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/EffectLog.h"
#include "engine/render/MeshRenderer.h"
#include "kit/BreakableObject.h"
#include "kit/HitRules.h"
#include "kit/PhysicsLayers.h"
#include "kit/PlayerDamageReceiver.h"
#include "kit/WeaponEffects.h"
#include "opponents/BarrelExplosion.h"
#include "opponents/HitRules.h"
#include "support/CampaignFixture.h"

namespace game {
namespace {

using testing::CampaignFixture;

// Shared by the walls and the barrel's obstruction mask; if the two differed, walls would no
// longer shield anything.
constexpr int kWallLayer = 8;
const engine::Vec3 kBarrelAt{100, 0, 0};

// A campaign scene with one barrel (on the barrel layer) well away from the player, and helpers to
// put targets around it at a distance along +x.
class BarrelScene {
public:
    // The hit rules are registered in this runtime because the shot test dispatches through them.
    // The closing step lets the scene run once with the finished barrel before a test acts on it.
    BarrelScene() : scene(1, {{5}}) {
        registerHitRules(scene.runtime);
        scene.weapons().object().addComponent<kit::WeaponEffects>();
        barrelObject = &scene.runtime.createObject("Barrel");
        barrelObject->setLayer(kit::layers::kBarrels);
        barrelObject->transform().setPosition(kBarrelAt);
        barrelObject->addComponent<engine::BoxCollider>();
        barrelObject->addComponent<engine::MeshRenderer>();
        auto& sound = barrelObject->addComponent<engine::AudioSource>();
        // The clip name is what blasts() counts, so the two strings must stay equal.
        sound.setClip(engine::makeAudioClip("boom", 2));
        barrel = &barrelObject->addComponent<BarrelExplosion>();
        barrel->obstructionMask = engine::LayerMask::of({kWallLayer});
        scene.step(0.04f);
    }

    // An enemy of `parts` box colliders on `layer`: its own and limbs beside it, all `metres`
    // from the barrel, so whichever the blast reaches first deals the same damage.
    CharacterDamage& character(float metres, float hitPoints, int layer = kit::layers::kEnemies,
                               int parts = 1) {
        // The returned reference is only good while the enemy lives; tests that kill it keep an
        // engine::Ref instead.
        CharacterDamage& enemy = scene.addEnemy(0, EnemyRank::Soldiers, hitPoints);
        enemy.object().setLayer(layer);
        enemy.object().transform().setPosition(kBarrelAt + engine::Vec3{metres, 0, 0});
        enemy.object().addComponent<engine::BoxCollider>(engine::Vec3{0.3f, 0.3f, 0.3f});
        for (int limb = 1; limb < parts; ++limb) {
            engine::Object& part = scene.runtime.createObject("Limb", &enemy.object());
            part.setLayer(layer);
            // Limbs sit on a circle around the barrel, 0.25 radians apart. At 2 metres the first
            // limb is at about (1.94, 0, 0.49) from the barrel, which is still 2 metres away.
            const float angle = 0.25f * static_cast<float>(limb);
            part.transform().setPosition(
                kBarrelAt + engine::Vec3{metres * std::cos(angle), 0, metres * std::sin(angle)});
            part.addComponent<engine::BoxCollider>(engine::Vec3{0.3f, 0.3f, 0.3f});
        }
        return enemy;
    }

    engine::Rigidbody& crate(float metres) {
        engine::Object& box = scene.runtime.createObject("Crate");
        box.transform().setPosition(kBarrelAt + engine::Vec3{metres, 0, 0});
        box.addComponent<engine::BoxCollider>();
        auto& body = box.addComponent<engine::Rigidbody>(2.0f);
        // Without gravity, the blast is what gives the crate its velocity, so a test can compare
        // it with zero.
        body.setUseGravity(false);
        return body;
    }

    void wallAt(float metres) {
        engine::Object& wall = scene.runtime.createObject("Wall");
        wall.setLayer(kWallLayer);
        wall.transform().setPosition(kBarrelAt + engine::Vec3{metres, 0, 0});
        // Thin along x and 4 wide in y and z, so it cuts the straight line from the barrel to a
        // target behind it on the x axis.
        wall.addComponent<engine::BoxCollider>(engine::Vec3{0.2f, 4, 4});
    }

    void blast() {
        // The step after the call gives later effects time to happen, such as the removal of a
        // killed enemy, so checks made afterwards see the settled result.
        barrel->BarrelBlast();
        scene.step(0.3f);
    }

    int blasts() const {
        // Counts blasts by their sound. It reads through a raw pointer to the barrel object, so it
        // relies on a spent barrel being hidden rather than destroyed.
        return barrelObject->getComponent<engine::AudioSource>()->timesPlayed("boom");
    }

    CampaignFixture scene;
    // Both pointers refer to objects that live in the scene above and are set in the constructor
    // body.
    engine::Object* barrelObject = nullptr;
    BarrelExplosion* barrel = nullptr;
};

// Distance from the barrel to the target's position, and the hit points the target should lose
// there.
struct FalloffCase {
    float metres;
    float damage;
};

class Falloff : public ::testing::TestWithParam<FalloffCase> {};

TEST_P(Falloff, DamageFallsOffLinearlyToTheRadius) {
    const auto [metres, damage] = GetParam();
    BarrelScene world;
    // With 1000 hit points no case can kill the target, so the loss can still be read from it
    // after the blast.
    CharacterDamage& target = world.character(metres, 1000, kit::layers::kCharacters);
    world.blast();
    EXPECT_NEAR(1000 - target.hitPoints, damage, 1e-2);
}

// The line runs from 200 at the barrel to 0 at 7 metres: at 3.5 metres 200 * (1 - 3.5 / 7) = 100,
// and at 5.25 metres 200 * (1 - 5.25 / 7) = 50.
INSTANTIATE_TEST_SUITE_P(BarrelExplosion, Falloff,
                         ::testing::Values(FalloffCase{0.5f, 200 * (1 - 0.5f / 7)},
                                           FalloffCase{3.5f, 100}, FalloffCase{5.25f, 50},
                                           FalloffCase{6.99f, 0}, FalloffCase{7.1f, 0}));

TEST(BarrelExplosion, AManyColliderEnemyIsKilledAndReportedOnce) {
    BarrelScene world;
    // At 2 metres the blast deals about 143, enough to kill 100 hit points at once. Six colliders
    // are in reach, so a kill handled per collider would be counted more than once. The Ref turns
    // false when the enemy is destroyed.
    const engine::Ref<CharacterDamage> enemy = world.character(2, 100, 24, 6);
    world.blast();
    EXPECT_EQ(world.scene.manager().CurrentKillCount, 1);
    EXPECT_EQ(world.scene.runtime.preferences().getInt(keys::GameEnemyKills), 1);
    EXPECT_FALSE(enemy);
}

TEST(BarrelExplosion, ASurvivorKeepsItsRemainingHitPointsAndCanBeHitAgain) {
    BarrelScene world;
    CharacterDamage& enemy = world.character(3.5f, 250, 24, 4);
    world.blast();
    // One hit of 100 leaves 150; a hit for each of the four colliders would have taken 400 and
    // killed it.
    EXPECT_NEAR(enemy.hitPoints, 150, 1e-2);
    EXPECT_EQ(world.scene.manager().CurrentKillCount, 0);

    // A later kill must still count, which shows that the blast leaves no mark on a survivor that
    // blocks further hits.
    world.scene.killWithCountingHit(enemy);
    EXPECT_EQ(world.scene.manager().CurrentKillCount, 1);
}

TEST(BarrelExplosion, ABlastOnTheCharacterLayerKillsWithoutCounting) {
    BarrelScene world;
    // At 1 metre about 171 damage kills the 50 hit points, so only the layer keeps this death out
    // of the kill count.
    const engine::Ref<CharacterDamage> hostage = world.character(1, 50, 13, 3);
    world.blast();
    EXPECT_FALSE(hostage);
    EXPECT_EQ(world.scene.manager().CurrentKillCount, 0);
}

TEST(BarrelExplosion, AnObstructionShieldsFromDamageAndPush) {
    BarrelScene world;
    // One wall stands between the barrel and the enemy, the other between the barrel and the crate
    // on the opposite side. Unshielded, the enemy would drop to 150.
    world.wallAt(2);
    CharacterDamage& enemy = world.character(3.5f, 250, kit::layers::kEnemies);
    engine::Rigidbody& shielded = world.crate(-3);
    world.wallAt(-1.5f);
    world.blast();
    EXPECT_FLOAT_EQ(enemy.hitPoints, 250);
    EXPECT_FLOAT_EQ(shielded.velocity().length(), 0);
}

TEST(BarrelExplosion, BodiesJustOutsideTheRadiusArePushedButNotDamaged) {
    BarrelScene world;
    engine::Rigidbody& near = world.crate(2);
    // At 7.2 metres the crate is past the 7 metre damage radius, yet it is still pushed along +x,
    // away from the barrel.
    engine::Rigidbody& edge = world.crate(7.2f);
    auto& breakable = edge.object().addComponent<kit::BreakableObject>();
    world.blast();
    EXPECT_GT(near.velocity().x, 0);
    EXPECT_GT(edge.velocity().x, 0);
    EXPECT_FALSE(breakable.broken);
    // The breakable still has the 30 hit points it starts with.
    EXPECT_FLOAT_EQ(breakable.hitPoints, 30);
}

TEST(BarrelExplosion, HurtsThePlayerAndBreaksProps) {
    BarrelScene world;
    engine::Object& player = world.scene.player().object();
    // Half the radius away, the player takes 100 damage, which is just enough to bring the hit
    // points to 0.
    player.transform().setPosition(kBarrelAt + engine::Vec3{0, 0, 3.5f});
    player.addComponent<engine::BoxCollider>(engine::Vec3{0.5f, 0.5f, 0.5f});
    player.addComponent<kit::PlayerDamageReceiver>();
    engine::Object& glass = world.scene.runtime.createObject("Glass");
    glass.transform().setPosition(kBarrelAt + engine::Vec3{0, 0, -2});
    glass.addComponent<engine::BoxCollider>(engine::Vec3{0.5f, 0.5f, 0.5f});
    auto& pane = glass.addComponent<kit::BreakableObject>();
    world.blast();
    EXPECT_NEAR(world.scene.player().hitPoints, 0, 1e-3);
    EXPECT_TRUE(pane.broken);
    EXPECT_EQ(world.scene.runtime.state<engine::EffectLog>().explosions().size(), 1u);
}

TEST(BarrelExplosion, ANeighbouringBarrelIsNotSetOff) {
    BarrelScene world;
    engine::Object& other = world.scene.runtime.createObject("Other barrel");
    other.setLayer(kit::layers::kBarrels);
    other.transform().setPosition(kBarrelAt + engine::Vec3{1, 0, 0});
    other.addComponent<engine::BoxCollider>();
    auto& neighbour = other.addComponent<BarrelExplosion>();
    world.blast();
    // The extra step gives a chain reaction time to show up. At 1 metre the neighbour would lose
    // about 171 if blasts harmed barrels, but it keeps its 100.
    world.scene.step(0.3f);
    EXPECT_FLOAT_EQ(neighbour.hitPoints, 100);
    EXPECT_EQ(world.scene.runtime.state<engine::EffectLog>().explosions().size(), 1u);
}

TEST(BarrelExplosion, EveryBlastCallBlastsButDamageSetsItOffOnce) {
    BarrelScene world;
    // Calling the blast directly has no once-only guard, so two calls play the sound twice.
    world.barrel->BarrelBlast();
    world.barrel->BarrelBlast();
    world.scene.step(0.3f);
    EXPECT_EQ(world.blasts(), 2);

    BarrelScene damaged;
    // The first 60 leaves 40 of the 100 hit points, the second sets the barrel off, and the third
    // hits a spent barrel and must not add another blast.
    damaged.barrel->ApplyDamage(60);
    damaged.scene.step(0.3f);
    EXPECT_EQ(damaged.blasts(), 0);
    damaged.barrel->ApplyDamage(60);
    damaged.barrel->ApplyDamage(60);
    damaged.scene.step(0.3f);
    EXPECT_EQ(damaged.blasts(), 1);
}

TEST(BarrelExplosion, ThePlayersShotSetsItOffAndHidesIt) {
    BarrelScene world;
    auto& rules = world.scene.runtime.state<kit::HitRules>();
    auto* collider = world.barrelObject->getComponent<engine::BoxCollider>();
    auto* gun = world.scene.weapons().object().getComponentInChildren<kit::WeaponBehavior>(true);
    ASSERT_NE(gun, nullptr);

    // This hit carries no player object and no gun and has its last flag set; the barrel ignores
    // it and keeps its collider.
    kit::Hit blast{collider, kBarrelAt, {}, 2, 50, {1, 0, 0}, nullptr, nullptr, true};
    rules.dispatch(blast);
    EXPECT_TRUE(collider->enabled());

    kit::Hit shot{collider, kBarrelAt, {}, 20, 50, {1, 0, 0}, &world.scene.player().object(),
                  gun,      false};
    rules.dispatch(shot);
    // Checked before any step: the barrel is hidden as soon as the shot is dispatched, while its
    // sound is counted after the step.
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(world.barrelObject->getComponent<engine::MeshRenderer>()->enabled());
    world.scene.step(0.3f);
    EXPECT_EQ(world.blasts(), 1);
}

}  // namespace
}  // namespace game
