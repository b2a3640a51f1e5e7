/*
 * Fires the NPCAttack gun, mostly by calling FireNew directly and once through a kit NPC, and
 * checks what a shot leaves behind. addShooter places the gun; a test then adds targets, sets the
 * gun's fields, steps the scene, fires, and reads hit points, impact marks and the number of
 * "shot" sounds. Orders that come within the fire interval are swallowed, so tests that need
 * several separate shots step 0.2 seconds between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/EffectLog.h"
#include "engine/render/Renderer.h"
#include "kit/BodyPartReceiver.h"
#include "kit/BreakableObject.h"
#include "kit/CameraControl.h"
#include "kit/NPC.h"
#include "support/CampaignEnemiesScene.h"
#include "support/NamedCases.h"

namespace game {
namespace {

using testing::EnemiesScene;

// The name matters: Shooter::shots counts plays by it, so renaming the clip here alone would make
// every count zero.
const engine::AudioClipPtr kShot = engine::makeAudioClip("shot", 0.05f);

// A gun on its own object, facing the player from 10 m; its "shot" plays count its shots.
struct Shooter {
    NPCAttack* gun;
    engine::AudioSource* source;
    int shots() const { return source->timesPlayed("shot"); }
};

// With the default foot the gun looks along +z at the player at the origin, so whatever stands on
// that line at a z between -10 and 0 is in the way of the shot.
Shooter addShooter(EnemiesScene& scene, engine::Vec3 foot = {0, 0, -10}) {
    // Held until the function returns, so the gun's sound is assigned while the guard is still in
    // place.
    engine::Runtime::Construction building(scene.runtime);
    engine::Object& shooter = scene.runtime.createObject("Shooter");
    shooter.transform().setPosition(foot);
    Shooter parts{nullptr, &shooter.addComponent<engine::AudioSource>()};
    parts.gun = &shooter.addComponent<NPCAttack>();
    parts.gun->firesnd = kShot;
    return parts;
}

// The log is kept in the runtime, so marks made in one test's scene do not count in another's.
std::size_t impacts(EnemiesScene& scene) {
    return scene.runtime.state<engine::EffectLog>().impacts().size();
}

// burstShots of 0 means that an order fires a single shot; orders is the number of FireNew calls
// made at the same moment, and expected the shots heard a second later.
struct BurstCase {
    const char* name;
    int burstShots;
    int orders;
    int expected;
};

using support::PrintTo;

class Bursts : public ::testing::TestWithParam<BurstCase> {};

TEST_P(Bursts, FireTheOrderedShotAndThenContinueByThemselves) {
    const BurstCase& param = GetParam();
    EnemiesScene scene;
    Shooter shooter = addShooter(scene);
    shooter.gun->burstShots = param.burstShots;
    // Keeps the player alive through a burst: three shots at up to twice 0.1 cost no more than 0.6
    // points.
    shooter.gun->damage = 0.1f;
    scene.step(0.1f);

    // No time passes between the orders, so the second one always falls within the fire interval
    // of the first.
    for (int order = 0; order < param.orders; ++order) shooter.gun->FireNew();
    EXPECT_EQ(shooter.shots(), 1) << "orders within the fire interval fire once";
    // A single second is enough for a burst to finish by itself: with burstShots at 3, the order
    // fires the first shot and two more follow in this step.
    scene.step(1);
    EXPECT_EQ(shooter.shots(), param.expected);
    EXPECT_TRUE(shooter.gun->burstDone());
    EXPECT_EQ(shooter.gun->shotsInBurst(), 0);
}

INSTANTIATE_TEST_SUITE_P(NPCAttack, Bursts,
                         ::testing::Values(BurstCase{"SingleShot", 0, 1, 1},
                                           BurstCase{"TwoQuickOrders", 0, 2, 1},
                                           BurstCase{"BurstOfThree", 3, 1, 3}),
                         support::CaseName());

TEST(NPCAttack, EveryShotDealsFromOnceToTwiceItsDamageToThePlayerWithoutAnImpactMark) {
    EnemiesScene scene;
    Shooter shooter = addShooter(scene);
    scene.step(0.1f);
    // Four shots of at most 20 take 80 of the player's 100 points, so the player survives even the
    // highest rolls.
    for (int shot = 0; shot < 4; ++shot) {
        const float before = scene.rig.fpsPlayer->hitPoints;
        shooter.gun->FireNew();
        // The damage is dealt inside FireNew, so it can be read before the scene is stepped.
        const float dealt = before - scene.rig.fpsPlayer->hitPoints;
        EXPECT_GE(dealt, 10);
        EXPECT_LE(dealt, 20);
        // Lets the fire interval pass; without it the next order would be swallowed and its damage
        // would read 0.
        scene.step(0.2f);
    }
    EXPECT_EQ(impacts(scene), 0u);
}

// A gun that settles its aim misses most of its first shots and none once its aim time is over.
TEST(NPCAttack, ASettlingAimMissesMostFirstShotsAndHitsOnceSettled) {
    EnemiesScene scene;
    Shooter shooter = addShooter(scene);
    // Twenty hits at up to 0.02 each take 0.4 points at most, so the player lives and each hit
    // still shows as a drop.
    shooter.gun->damage = 0.01f;
    shooter.gun->firstSpread = 3;
    shooter.gun->aimTime = 10;
    scene.step(0.1f);
    // Counts a hit whenever the player's points drop. Every shot also takes 0.2 seconds of scene
    // time, so ten of them use up 2 of the 10 seconds of aim time.
    auto hitsOf = [&](int shots) {
        int hits = 0;
        for (int shot = 0; shot < shots; ++shot) {
            const float before = scene.rig.fpsPlayer->hitPoints;
            shooter.gun->FireNew();
            hits += scene.rig.fpsPlayer->hitPoints < before ? 1 : 0;
            scene.step(0.2f);
        }
        return hits;
    };
    EXPECT_LE(hitsOf(10), 3) << "in the first two seconds";
    // Brings the scene to about 12.1 seconds, beyond the aim time, so from here on no shot may
    // miss.
    scene.step(10);
    EXPECT_EQ(hitsOf(10), 10) << "once settled";
}

// One kind of target, placed halfway between gun and player. The outer function builds it before
// the scene is stepped; the function it returns is kept and called after the shot, so it must read
// the damage at that time and not capture a number.
struct LayerCase {
    const char* name;
    const char* struck;  // the object the shot's log line names
    // Builds what stands in the line of fire and answers how much damage it took.
    std::function<std::function<float()>(EnemiesScene&)> target;
};

class Layers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(Layers, DamageTheReceiversOfTheHitLayerAndMarkTheImpact) {
    EnemiesScene scene;
    Shooter shooter = addShooter(scene);
    auto damageTaken = GetParam().target(scene);
    scene.step(0.1f);

    // The line naming the struck object is logged at debug level, so this has to be on before the
    // shot.
    scene.runtime.log().setDebugEnabled(true);
    shooter.gun->FireNew();
    EXPECT_GE(damageTaken(), 10);
    EXPECT_LE(damageTaken(), 20);
    EXPECT_EQ(scene.rig.fpsPlayer->hitPoints, 100) << "the target shields the player";
    EXPECT_EQ(impacts(scene), 1u);
    EXPECT_TRUE(scene.runtime.log().contains(engine::LogLevel::Debug,
                                             std::string("Hit = ") + GetParam().struck));
}

INSTANTIATE_TEST_SUITE_P(
    NPCAttack, Layers,
    ::testing::Values(
        LayerCase{"Character", "Hostage",
                  [](EnemiesScene& scene) -> std::function<float()> {
                      CharacterDamage& character = scene.addCharacter("Hostage", {0, 0, -5}, 100);
                      // Sits on the same object as the CharacterDamage, so one shot has to reach
                      // both; the check below compares what each of them took.
                      auto& part = character.object().addComponent<kit::BodyPartReceiver>();
                      return [&character, &part] {
                          EXPECT_FLOAT_EQ(part.damageTaken, 100 - character.hitPoints);
                          return 100 - character.hitPoints;
                      };
                  }},
        LayerCase{"Prop", "Crate",
                  [](EnemiesScene& scene) -> std::function<float()> {
                      engine::Object& crate = scene.runtime.createObject("Crate");
                      // The gun's foot is at height 0 but its shot passes higher, so the crate is
                      // raised into its path.
                      crate.transform().setPosition({0, 1.35f, -5});
                      crate.addComponent<engine::BoxCollider>();
                      auto& breakable = crate.addComponent<kit::BreakableObject>();
                      breakable.hitPoints = 100;
                      return [&breakable] { return 100 - breakable.hitPoints; };
                  }}),
    support::CaseName());

// The parameter is true when the box is a child of the gun's own object.
class OwnParts : public ::testing::TestWithParam<bool> {};

TEST_P(OwnParts, AreSeenThroughButStillTheShotSoundsAndCounts) {
    const bool own = GetParam();
    EnemiesScene scene;
    Shooter shooter = addShooter(scene);
    engine::Object& aim = scene.runtime.createObject("Aim");
    // The aim point at z -6 lies beyond the box at z -8, which puts the box between the gun at z
    // -10 and that point.
    aim.transform().setPosition({0, 1.35f, -6});
    scene.rig.cameraControl->TargetPos = aim;
    // The parent is the sole difference between the two cases; place, collider and body are the
    // same.
    engine::Object& box = scene.runtime.createObject("Box", own ? &shooter.gun->object() : nullptr);
    box.transform().setPosition({0, 1.35f, -8});
    box.addComponent<engine::BoxCollider>();
    auto& body = box.addComponent<engine::Rigidbody>();
    // Gravity would pull the body out of the line of fire during the step before the shot.
    body.setUseGravity(false);
    scene.step(0.1f);

    shooter.gun->FireNew();
    // The push is read from the body's velocity after one frame, unlike damage, which shows at
    // once.
    scene.runtime.step(EnemiesScene::kFrame);
    EXPECT_EQ(body.velocity().z > 0, !own) << "a foreign body is pushed along the shot";
    EXPECT_EQ(impacts(scene), own ? 0u : 1u);
    EXPECT_EQ(shooter.shots(), 1);
}

// A plain bool has no name field for support::CaseName to use, so the names are made here.
INSTANTIATE_TEST_SUITE_P(NPCAttack, OwnParts, ::testing::Bool(), [](const auto& test) {
    return std::string(test.param ? "Own" : "Foreign");
});

struct HostageCase {
    const char* name;
    engine::Vec3 offset;
};

class HostageShots : public ::testing::TestWithParam<HostageCase> {};

TEST_P(HostageShots, HitTheHostageWhereverItStandsAroundItsGuard) {
    EnemiesScene scene;
    // None of the offsets leads from here towards the player at the origin, so a hit on the
    // hostage cannot come from a shot meant for the player.
    const engine::Vec3 guardFoot{12, 0, 12};
    Shooter guard = addShooter(scene, guardFoot);
    guard.gun->enemyAttackType = EnemyAttackType::Hostages;
    // A shot takes 10 to 20 points, so with 1000 the hostage is sure to survive it.
    CharacterDamage& hostage = scene.addCharacter("Hostage", guardFoot + GetParam().offset, 1000);
    guard.gun->Hostages = hostage.object();
    scene.step(0.1f);

    guard.gun->FireNew();
    EXPECT_LT(hostage.hitPoints, 1000);
    EXPECT_EQ(impacts(scene), 0u) << "the guard's shot leaves no mark";
    EXPECT_EQ(guard.shots(), 1);
}

// The test never turns the guard, which starts out facing +z. The cases behind and aside therefore
// pass only if the shot is directed at the hostage and not along that first facing.
INSTANTIATE_TEST_SUITE_P(NPCAttack, HostageShots,
                         ::testing::Values(HostageCase{"Ahead", {0, 0, 4}},
                                           HostageCase{"Behind", {0, 0, -4}},
                                           HostageCase{"Aside", {4, 0, 0}},
                                           HostageCase{"Diagonal", {-3, 0, 3}}),
                         support::CaseName());

TEST(NPCAttack, AGuardWithoutAHostageInReachStillFires) {
    EnemiesScene scene;
    Shooter guard = addShooter(scene, {12, 0, 12});
    guard.gun->enemyAttackType = EnemyAttackType::Hostages;
    // A bare object without collider or damage receiver, 18 m along z and 5 m up. The shot aimed
    // at it hits nobody but must still be heard.
    engine::Object& nobody = scene.runtime.createObject("Nobody");
    nobody.transform().setPosition({12, 5, 30});
    guard.gun->Hostages = nobody;
    scene.step(0.1f);

    guard.gun->FireNew();
    EXPECT_EQ(guard.shots(), 1);
    EXPECT_EQ(scene.rig.fpsPlayer->hitPoints, 100);
}

TEST(NPCAttack, AKitNpcShootsAtItsTargetAtTheSameLoudnessWhateverItsSourceVolume) {
    EnemiesScene scene;
    Shooter shooter = addShooter(scene);
    shooter.gun->inaccuracy = 0;
    shooter.source->setVolume(0.5f);
    engine::Object& owner = shooter.gun->object();
    auto& npc = owner.addComponent<kit::NPC>();
    npc.playerObj = scene.rig.player;
    npc.huntPlayer = true;
    // The NPC was added after the gun was enabled. Switching the gun off and on takes it through
    // enabling again, this time with the NPC on its object.
    shooter.gun->setEnabled(false);
    shooter.gun->setEnabled(true);

    scene.step(3);
    EXPECT_LT(scene.rig.fpsPlayer->hitPoints, 100);
    ASSERT_GT(shooter.shots(), 0);
    // back() needs a non-empty history, which is why the check above is an assert that ends the
    // test.
    const engine::AudioSource::Played played = shooter.source->history().back();
    EXPECT_TRUE(played.oneShot);
    // A one-shot plays at source volume times scale: 0.5 * 1.6 is 0.8. The scale makes up for the
    // source volume, so at volume 1 the same loudness would take a scale of 0.8.
    EXPECT_FLOAT_EQ(played.volumeScale, 1.6f);
}

TEST(NPCAttack, TheMuzzleFlashShowsForPartOfTheFireInterval) {
    EnemiesScene scene;
    Shooter shooter = addShooter(scene);
    // An interval this long leaves room to see both states: lit one frame after the shot, and out
    // again 0.4 seconds later, before the interval is over.
    shooter.gun->fireRate = 0.5f;
    shooter.gun->damage = 0.1f;
    auto& flash = scene.runtime.createObject("Flash", &shooter.gun->object())
                      .addComponent<engine::Renderer>();
    // Starts dark, so that only the shot can have lit it.
    flash.setEnabled(false);
    shooter.gun->muzzleFlash = flash;
    scene.step(0.1f);

    shooter.gun->FireNew();
    scene.runtime.step(EnemiesScene::kFrame);
    EXPECT_TRUE(flash.enabled());
    scene.step(0.4f);
    EXPECT_FALSE(flash.enabled());
}

}  // namespace
}  // namespace game
