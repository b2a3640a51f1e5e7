// What a death leaves and how long: the kit NPC's backstab and slow motion, the dead body's and
// the dropped gun's stay, ragdolls, and the push of particle hits.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "kit/Ragdolls.h"
#include "kit/RemoveBody.h"
#include "opponents/RagdollForce.h"
#include "support/CampaignFixture.h"
#include "support/NamedCases.h"
#include "support/Shot.h"

namespace game {
namespace {

using support::PrintTo;
using testing::CampaignFixture;

// A kit NPC at the origin facing +z, with 100 hit points.
CharacterDamage& addKitNpc(CampaignFixture& scene, const std::string& name = "Npc") {
    engine::Object& npc = scene.runtime.createObject(name);
    // Kept inactive while components are added, so that both are in place when the object is
    // switched on.
    npc.setActive(false);
    npc.addComponent<kit::NPC>();
    auto& damage = npc.addComponent<CharacterDamage>();
    npc.setActive(true);
    return damage;
}

// The NPC looks along +z from the origin, so a negative z puts the player behind it.
struct BackstabCase {
    std::string name;
    engine::Vec3 player;  // where the player stands
    float range;          // the current gun's backstabRange
    bool sloMo;           // sloMoBackstab
    float left;           // hit points after a hit of 2
    float timeScale;      // at once after the hit
};

class Backstab : public ::testing::TestWithParam<BackstabCase> {};

TEST_P(Backstab, ABladeFromBehindTakes32TimesItsDamage) {
    const BackstabCase& c = GetParam();
    CampaignFixture scene(1, {{5}});
    kit::WeaponBehavior* blade = scene.weapons().weaponInSlot(1);
    blade->haveWeapon = true;
    // The range that matters is the current gun's, so the test stops here if the blade cannot be
    // selected.
    ASSERT_TRUE(scene.weapons().selectWeapon(1));
    blade->backstabRange = c.range;
    scene.player().transform().setPosition(c.player);
    CharacterDamage& npc = addKitNpc(scene);
    npc.sloMoBackstab = c.sloMo;
    npc.sloMoBackstabTime = 0.5f;

    // The attacker's transform is passed along because the outcome depends on where the attacker
    // stands, not only on the damage.
    support::shoot(npc,
                   {.damage = 2, .attacker = &scene.player().transform(), .isGameOver = false});
    EXPECT_FLOAT_EQ(npc.hitPoints, c.left);
    EXPECT_FLOAT_EQ(scene.runtime.time().timeScale, c.timeScale);
    // 0.6 seconds is just past the 0.5 set above, so time must run normally again in every case,
    // including those that never slowed down.
    scene.step(0.6f);
    EXPECT_FLOAT_EQ(scene.runtime.time().timeScale, 1) << "slow motion lasts sloMoBackstabTime";
}

// A backstab takes 2 * 32 = 64 and leaves 36; an ordinary hit of 2 leaves 98. The misses each
// break one condition: the player is in front, 3 metres away with a range of 2, or holds a gun
// with range 0. Slow motion needs both a backstab and sloMoBackstab.
INSTANTIATE_TEST_SUITE_P(
    CharacterDamage, Backstab,
    ::testing::Values(BackstabCase{"Behind", {0, 0, -1}, 2, true, 36, 0.35f},
                      BackstabCase{"BehindWithoutSlowMotion", {0.5f, 0, -1}, 2, false, 36, 1},
                      BackstabCase{"InFront", {0, 0, 1}, 2, true, 98, 1},
                      BackstabCase{"BehindOutOfReach", {0, 0, -3}, 2, true, 98, 1},
                      BackstabCase{"AGunThatCannotBackstab", {0, 0, -1}, 0, true, 98, 1}),
    support::CaseName());

TEST(CharacterDamage, AKillByThePlayerSlowsTheGameForSloMoDeathTime) {
    CampaignFixture scene(1, {{5}});
    CharacterDamage& npc = addKitNpc(scene);
    // A chance of 1 takes the randomness out, so the kill always slows the game.
    npc.sloMoDeathChance = 1;
    npc.sloMoDeathTime = 0.5f;
    support::shoot(npc, {.damage = 150, .isGameOver = false});
    EXPECT_FLOAT_EQ(scene.runtime.time().timeScale, 0.35f);
    // The two steps bracket the 0.5 seconds: still slow at 0.4, back to normal at 0.6.
    scene.step(0.4f);
    EXPECT_FLOAT_EQ(scene.runtime.time().timeScale, 0.35f);
    scene.step(0.2f);
    EXPECT_FLOAT_EQ(scene.runtime.time().timeScale, 1);
}

engine::Template gunTemplate() {
    // The function fills in the root of the object made from the template; a box and a rigidbody
    // make the dropped gun a physics object.
    return {"DroppedGun", [](engine::Object& root) {
                root.addComponent<engine::BoxCollider>(engine::Vec3{0.1f, 0.1f, 0.8f});
                root.addComponent<engine::Rigidbody>();
            }};
}

struct StayCase {
    std::string name;
    bool removeBody;  // the character's removeBody: its body stays
    // A negative time sets no limit: in the cases below such a gun still lies after 60 seconds.
    // Zero removes it almost at once.
    float gunStayTime;
    float after;  // seconds after the death
    bool bodyLies;
    bool gunLies;
};

class StayTimes : public ::testing::TestWithParam<StayCase> {};

// bodyStayTime is 15 s; the held gun is hidden when its copy drops.
TEST_P(StayTimes, TheBodyAndTheDroppedGunLieTheirTimes) {
    const StayCase& c = GetParam();
    CampaignFixture scene(1, {{5}});
    CharacterDamage& enemy = scene.addEnemy(0);
    // Switched off while the death settings are filled in and RemoveBody is added, so the enemy is
    // complete when it becomes active again.
    enemy.object().setActive(false);
    enemy.object().addComponent<kit::RemoveBody>();
    enemy.removeBody = c.removeBody;
    // The body's template builds nothing inside the object, since the test only asks whether the
    // body exists.
    enemy.deadReplacement_Quill = {"Body", [](engine::Object&) {}};
    enemy.gunItem = gunTemplate();
    enemy.gunObj = scene.runtime.createObject("Held", &enemy.object());
    enemy.gunStayTime = c.gunStayTime;
    enemy.object().setActive(true);
    engine::Object& held = *enemy.gunObj;

    scene.killWithCountingHit(enemy);
    ASSERT_TRUE(enemy.deadly);
    ASSERT_TRUE(enemy.gunInst);
    EXPECT_FALSE(held.activeSelf());
    // Both references are taken before time passes, so the checks need not go through the enemy,
    // which may be gone by then. Each turns false once its own object is destroyed.
    const engine::Ref<engine::Object> body = enemy.deadly;
    const engine::Ref<engine::Object> gun = enemy.gunInst;
    scene.step(c.after);
    EXPECT_EQ(static_cast<bool>(body), c.bodyLies);
    EXPECT_EQ(static_cast<bool>(gun), c.gunLies);
}

// The first two cases sit 0.1 seconds either side of the body's 15. The rest show that body and
// gun are timed apart: a kept body outlasts its time, and a gun of 5 seconds is gone at 5.1 while
// the body still lies.
INSTANTIATE_TEST_SUITE_P(
    CharacterDamage, StayTimes,
    ::testing::Values(StayCase{"BeforeTheBodysTime", false, -1, 14.9f, true, true},
                      StayCase{"AfterTheBodysTime", false, -1, 15.1f, false, true},
                      StayCase{"AKeptBodyStays", true, -1, 60, true, true},
                      StayCase{"AGunOfFiveSeconds", false, 5, 5.1f, true, false},
                      StayCase{"AGunOfNoSeconds", false, 0, 0.1f, true, false}),
    support::CaseName());

// Two limbs below a body, as kinematic hit colliders while the NPC lives.
struct LimbedNpc {
    // These point into the scene's objects and dangle once the NPC is removed, so a test that
    // waits for the removal must hold a Ref to the object.
    CharacterDamage* damage;
    engine::Rigidbody* chest;
    engine::Rigidbody* leg;
    engine::CharacterJoint* hip;
};

LimbedNpc addLimbedNpc(CampaignFixture& scene) {
    engine::Runtime& runtime = scene.runtime;
    engine::Object& ground = runtime.createObject("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the limbs land.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>(engine::Vec3{40, 1, 40});
    engine::Object& npc = runtime.createObject("Npc");
    npc.setActive(false);
    npc.addComponent<kit::NPC>();
    npc.addComponent<kit::RemoveBody>();
    auto limb = [&](const char* name, float y, float length) -> engine::Rigidbody& {
        engine::Object& part = runtime.createObject(name, &npc);
        part.transform().setPosition({0, y, 0});
        // The capsule's centre is raised by half its length, so the part's origin is at its lower
        // end. The leg therefore reaches from 0.05 to 0.9, where the chest begins.
        part.addComponent<engine::CapsuleCollider>(0.15f, length, engine::Vec3{0, length / 2, 0});
        auto& body = part.addComponent<engine::Rigidbody>();
        // Kinematic limbs stay in place while the NPC lives; the ragdoll test checks that death
        // releases them.
        body.setIsKinematic(true);
        return body;
    };
    engine::Rigidbody& chest = limb("Chest", 0.9f, 0.7f);
    engine::Rigidbody& leg = limb("Leg", 0.05f, 0.85f);
    auto& hip = leg.object().addComponent<engine::CharacterJoint>();
    hip.connectedBody = chest;
    // In the leg's own space 0.85 is its upper end, which at 0.05 + 0.85 = 0.9 coincides with the
    // chest's origin.
    hip.anchor = {0, 0.85f, 0};
    hip.axis = {0, 1, 0};
    // The joint is off during life, and the ragdoll test expects it connected after the fall.
    hip.setEnabled(false);
    // Added after the limbs and before activation, so that both rigidbodies exist when the
    // component gathers its bodies; the test asserts that it found two.
    auto& damage = npc.addComponent<CharacterDamage>();
    npc.setActive(true);
    return {&damage, &chest, &leg, &hip};
}

TEST(CharacterDamage, AKitNpcOfSeveralBodiesFallsAsARagdollAndGoesAfterItsStay) {
    CampaignFixture scene(1, {{5}});
    LimbedNpc npc = addLimbedNpc(scene);
    ASSERT_EQ(npc.damage->bodies.size(), 2U);
    // Held separately because the pointers in npc are no longer usable after the last step.
    const engine::Ref<engine::Object> figure = npc.damage->object();

    support::shoot(*npc.damage, {.damage = 150, .hitBody = npc.chest, .isGameOver = false});
    EXPECT_TRUE(npc.damage->ragdollState);
    EXPECT_FALSE(npc.damage->deadly) << "no dead body: the character itself lies";
    EXPECT_FALSE(npc.chest->isKinematic());
    EXPECT_FALSE(npc.damage->AIComponent->enabled());
    scene.step(3);
    EXPECT_TRUE(npc.hip->connected());
    EXPECT_LT(npc.chest->transform().position().y, 0.5f) << "the chest fell";
    // The joint's anchor on the leg, in world space. It should stay within 0.1 of the chest's
    // origin, its partner point, however the figure has fallen.
    const engine::Vec3 hipOnLeg = npc.leg->transform().transformPoint({0, 0.85f, 0});
    EXPECT_LT(engine::distance(hipOnLeg, npc.chest->transform().position()), 0.1f)
        << "the leg stays at the hip";
    // Together with the 3 seconds before, this makes 15.1 since the death, just past the body's
    // 15.
    scene.step(12.1f);
    EXPECT_FALSE(figure) << "removed bodyStayTime after the death";
}

TEST(CharacterDamage, AKitNpcOfSeveralBodiesWithRagdollActiveLeavesItsDeadBody) {
    CampaignFixture scene(1, {{5}});
    LimbedNpc npc = addLimbedNpc(scene);
    // With this flag set, the same figure does not go limp: it leaves a separate dead body and is
    // itself marked for destruction.
    npc.damage->ragdollActive = true;
    npc.damage->deadReplacement_Quill = {"Body", [](engine::Object&) {}};
    support::shoot(*npc.damage, {.damage = 150, .isGameOver = false});
    EXPECT_FALSE(npc.damage->ragdollState);
    EXPECT_TRUE(npc.damage->deadly);
    // No step has run since the shot, so the character is only marked and can still be read.
    EXPECT_TRUE(npc.damage->object().markedForDestruction());
}

TEST(Ragdolls, NoMoreThanTheBudgetFallAtOnceTheOldestFreezing) {
    engine::Runtime runtime;
    std::vector<engine::Rigidbody*> limbs;
    // The loop bound is inclusive, so one figure more than the budget goes limp and the first has
    // to give up its place.
    for (std::size_t i = 0; i <= kit::Ragdolls::kMoving; ++i) {
        engine::Object& figure = runtime.createObject("Figure" + std::to_string(i));
        figure.addComponent<engine::BoxCollider>();
        limbs.push_back(&figure.addComponent<engine::Rigidbody>());
        kit::goLimp(figure, {0, 0, 1}, nullptr, {});
    }
    EXPECT_EQ(runtime.state<kit::Ragdolls>().moving(), kit::Ragdolls::kMoving);
    // Freezing makes the oldest figure's body kinematic, while the second oldest keeps moving.
    EXPECT_TRUE(limbs.front()->isKinematic());
    EXPECT_FALSE(limbs[1]->isKinematic());
    // The newest figure received the velocity passed to goLimp; no step has run that could change
    // it.
    EXPECT_FLOAT_EQ(limbs.back()->velocity().z, 1);
}

class ParticlePush : public ::testing::TestWithParam<std::string> {};

// A burst below a character's broad underside meets it; an emitter tagged "NPC" or "Flesh" is
// pushed away (down), any other is not.
TEST_P(ParticlePush, ParticlesOfFleshPushTheirObjectAwayFromTheCharacter) {
    CampaignFixture scene(1, {{5}});
    CharacterDamage& npc = addKitNpc(scene);
    npc.transform().setPosition({0, 2, 0});
    // The box is 0.5 high around y = 2, so its underside is at 1.75, and its 40 metre width
    // catches particles that spread sideways.
    npc.object().addComponent<engine::BoxCollider>(engine::Vec3{40, 0.5f, 40});
    engine::Object& emitter = scene.runtime.createObject("Blood");
    emitter.setTag(GetParam());
    auto& body = emitter.addComponent<engine::Rigidbody>();
    // With gravity off, a downward velocity can only come from the push, and the untagged emitter
    // must stay at exactly 0.
    body.setUseGravity(false);
    auto& burst = emitter.addComponent<engine::ParticleSystem>();
    burst.sendCollisionMessages = true;
    // At speed 10 a particle rising straight up covers the 1.75 metres in under 0.2 seconds, well
    // within the 0.5 second step below.
    burst.startSpeed = 10;
    burst.loop = false;
    burst.duration = 1;
    burst.play();
    scene.step(0.5f);
    const bool pushed = GetParam() == "NPC" || GetParam() == "Flesh";
    if (pushed) {
        EXPECT_LT(body.velocity().y, -0.5f);
    } else {
        EXPECT_FLOAT_EQ(body.velocity().y, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(CharacterDamage, ParticlePush,
                         ::testing::Values("NPC", "Flesh", "Untagged"),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             // Names each case after its tag. GoogleTest needs these names to be
                             // unique and made of letters, digits or underscores, so a new tag has
                             // to fit that as well.
                             return param.param;
                         });

}  // namespace
}  // namespace game
