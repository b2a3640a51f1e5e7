/*
 * Checks how CharacterDamage turns hits into lost health, deaths, kill reports, dead bodies and
 * health displays. Most tests send a hit straight to the receiver through the hit() helper, and
 * the last group goes through the registered hit rules to see which hits arrive at all. Kills show
 * up in two places, the manager's current count and the counters in the preferences. A killed
 * character is marked for destruction and can still be read until the scene steps, which lets the
 * tests inspect it or hit it again in the same frame.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/HitRules.h"
#include "kit/PhysicsLayers.h"
#include "opponents/HitRules.h"
#include "opponents/RagdollForce.h"
#include "support/CampaignFixture.h"
#include "support/Shot.h"

namespace game {
namespace {

using testing::CampaignFixture;
using testing::LayoutSpec;

// Delivers one hit without going through the hit rules. The counts argument travels in the
// isGameOver field, which decides whether a resulting kill is reported.
void hit(CharacterDamage& target, float damage, bool counts, engine::Vec3 dir = {0, 0, 1}) {
    support::shoot(target, {.damage = damage, .attackDir = dir, .isGameOver = counts});
}

// The left field is the hit points expected after the hit, out of 30.
struct DamageCase {
    float damage;
    bool dies;
    float left;
};

class Damage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Damage, ALethalHitIsOneThatLeavesNothingAboveZero) {
    const auto [damage, dies, left] = GetParam();
    CampaignFixture scene(1, {{5}});
    CharacterDamage& enemy = scene.addEnemy(0, EnemyRank::Soldiers, 30);
    auto& animator = enemy.object().addComponent<engine::Animator>();
    enemy.AnimatorComponent = animator;
    // Set beforehand so that the test can see a survived hit clear it.
    animator.setBool("isSniper", true);

    hit(enemy, damage, true);
    EXPECT_NEAR(enemy.hitPoints, left, 1e-4);
    // The hit flag and the "Hit" trigger belong to survivors; a lethal hit leaves both unset.
    EXPECT_EQ(enemy.isEnemyHit, !dies);
    EXPECT_EQ(animator.isTriggerSet("Hit"), !dies);
    EXPECT_EQ(enemy.object().markedForDestruction(), dies);
    EXPECT_EQ(scene.manager().CurrentKillCount, dies ? 1 : 0);
    if (!dies) {
        EXPECT_FALSE(animator.getBool("isSniper"));
    }
}

// Exactly 30 damage already kills, 29.9 leaves 0.1 and survives, and 500 ends at 0 rather than at
// -470.
INSTANTIATE_TEST_SUITE_P(CharacterDamage, Damage,
                         ::testing::Values(DamageCase{30, true, 0}, DamageCase{29.9f, false, 0.1f},
                                           DamageCase{500, true, 0}));

// No step runs between the hits, so the second reaches an enemy that is dead but not yet removed.
// It must not advance either counter again.
TEST(CharacterDamage, TwoLethalPelletsInOneFrameReportOneKill) {
    CampaignFixture scene(1, {{5}});
    CharacterDamage& enemy = scene.addEnemy(0);
    hit(enemy, 150, true);
    hit(enemy, 150, true);
    EXPECT_EQ(scene.manager().CurrentKillCount, 1);
    EXPECT_EQ(scene.runtime.preferences().getInt(keys::GameEnemyKills), 1);
}

// The same lethal damage as in the test above, with only the counting flag turned off.
TEST(CharacterDamage, AKillThatDoesNotCountReportsNothing) {
    CampaignFixture scene(1, {{5}});
    hit(scene.addEnemy(0), 150, false);
    EXPECT_EQ(scene.manager().CurrentKillCount, 0);
    EXPECT_EQ(scene.runtime.preferences().getInt(keys::GameEnemyKills), 0);
}

struct RankCase {
    EnemyRank rank;
    std::string_view gameKey;  // empty: the rank has no counter of its own
    std::string_view dailyKey;
};

class KillCounters : public ::testing::TestWithParam<RankCase> {};

// A counting kill adds to the total and daily enemy counters whatever the rank, and to a game and
// a daily counter of the rank if it has them.
TEST_P(KillCounters, ACountingKillAdvancesItsRankAndTheEnemyCounters) {
    const auto [rank, gameKey, dailyKey] = GetParam();
    CampaignFixture scene(1, {{5}});
    auto& prefs = scene.runtime.preferences();
    // Starting from 4 tells adding one, which gives 5, apart from simply writing 1.
    prefs.setInt(keys::DailyEnemyKills, 4);
    hit(scene.addEnemy(0, rank), 150, true);

    EXPECT_EQ(prefs.getInt(keys::GameEnemyKills), 1);
    EXPECT_EQ(prefs.getInt(keys::DailyEnemyKills), 5);
    int rankCounters = 0;
    for (auto key : {keys::GameChiefsKills, keys::GameSoldiersKills, keys::GameRangersKills,
                     keys::DailyChiefsKills, keys::DailySoldiersKills, keys::DailyRangersKills}) {
        // Both keys are empty for a rank without counters, so nothing matches and all six entries
        // must stay at 0.
        const bool own = key == gameKey || key == dailyKey;
        EXPECT_EQ(prefs.getInt(key), own ? 1 : 0) << key;
        rankCounters += prefs.getInt(key);
    }
    // One kill adds 1 to the game counter and 1 to the daily counter of its rank, hence 2 in
    // total.
    EXPECT_EQ(rankCounters, gameKey.empty() ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    CharacterDamage, KillCounters,
    ::testing::Values(RankCase{EnemyRank::Soldiers, keys::GameSoldiersKills,
                               keys::DailySoldiersKills},
                      RankCase{EnemyRank::Chiefs, keys::GameChiefsKills, keys::DailyChiefsKills},
                      RankCase{EnemyRank::Rangers, keys::GameRangersKills, keys::DailyRangersKills},
                      RankCase{EnemyRank::Commandors, "", ""}));

// A minimal ragdoll: the force component on the root and one limb with a body. Gravity is off, so
// the limb's velocity comes from the hit, and its mass of 40 differs from the 1 expected later,
// which shows that the mass gets changed.
engine::Template deadBodyTemplate() {
    return {"DeadBody", [](engine::Object& root) {
                root.addComponent<RagdollForce>();
                auto& limb = root.runtime().createObject("Limb", &root);
                limb.addComponent<engine::BoxCollider>();
                limb.addComponent<engine::Rigidbody>(40.0f).setUseGravity(false);
            }};
}

// The replacement is spawned during the hit itself, so the template and the position have to be
// set first. The new body is reachable through deadly without a step.
TEST(CharacterDamage, TheDeadBodyTakesThePlaceAndFliesAlongTheHit) {
    CampaignFixture scene(1, {{5}});
    CharacterDamage& enemy = scene.addEnemy(0);
    enemy.deadReplacement_Quill = deadBodyTemplate();
    enemy.transform().setPosition({3, 0, 7});
    hit(enemy, 150, true, {0, 0, 2});

    ASSERT_TRUE(enemy.deadly);
    engine::Object& body = *enemy.deadly;
    EXPECT_FLOAT_EQ(body.transform().position().z, 7);
    auto* limb = body.getComponentInChildren<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(limb->mass(), 1);
    // The mass is already changed before this step; the velocity is read after one frame, about 5
    // along the hit's +z and nothing sideways.
    scene.step(CampaignFixture::kFrame);
    EXPECT_NEAR(limb->velocity().z, 5, 0.2);
    EXPECT_NEAR(limb->velocity().x, 0, 1e-3);
}

// Dying switches gravity on for the linked body, which starts with it off, and spawns the fire
// template at the fire point's position. The hit does not count, so this happens without a kill
// report.
TEST(CharacterDamage, AFallingCharacterDropsAndCatchesFire) {
    CampaignFixture scene(1, {{5}});
    CharacterDamage& heli = scene.addEnemy(0);
    engine::Object& hull = scene.runtime.createObject("Hull");
    auto& body = hull.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    heli.HeliRigidbody = body;
    heli.FirePoint = scene.runtime.createObject("FirePoint");
    heli.FirePoint->transform().setPosition({0, 4, 0});
    heli.Fire = {"Fire", [](engine::Object&) {}};

    hit(heli, 150, false);
    EXPECT_TRUE(body.useGravity());
    engine::Object* fire = scene.runtime.find("Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_FLOAT_EQ(fire->transform().position().y, 4);
}

TEST(CharacterDamage, TheHealthDisplayStartsHiddenUnlessAskedToShow) {
    for (bool keepVisible : {false, true}) {
        CampaignFixture scene(1, {{5}});
        engine::Object& display = scene.runtime.createObject("Health");
        engine::Object& enemy = scene.runtime.createObject("Enemy", &scene.group(0));
        // Kept inactive while it is wired up, so that the display and the flag are in place when
        // activation makes the component choose the display's visibility. The check follows with
        // no step between.
        enemy.setActive(false);
        auto& damage = enemy.addComponent<CharacterDamage>();
        damage.Health = display;
        damage.isHealthStartActive = keepVisible;
        enemy.setActive(true);
        EXPECT_EQ(display.activeSelf(), keepVisible);
    }
}

// A kit NPC shows its health on each hit and hides it 2 s after the last one.
TEST(CharacterDamage, AKitNpcShowsItsHealthAfterEachHit) {
    CampaignFixture scene(1, {{5}});
    engine::Object& display = scene.runtime.createObject("Health");
    auto& fill = display.addComponent<engine::Image>();
    engine::Object& npc = scene.runtime.createObject("Npc");
    npc.setActive(false);
    npc.addComponent<kit::NPC>();
    auto& damage = npc.addComponent<CharacterDamage>();
    damage.Health = display;
    damage.HealthBar = fill;
    npc.setActive(true);

    hit(damage, 70, false);
    EXPECT_TRUE(display.activeSelf());
    // The hit of 70 leaves 30 points, and the bar shows them as a share of 50, giving a fill of
    // 0.6.
    EXPECT_FLOAT_EQ(fill.fillAmount(), 30.0f / 50);
    scene.step(1.0f);
    hit(damage, 20, false);
    // The check comes 2.1 s after the first hit but 1.1 s after the second, so the second hit is
    // not expected to postpone the hiding.
    scene.step(1.1f);
    EXPECT_FALSE(display.activeSelf());
}

// Repeats the double-kill check for an object that also carries kit::NPC. No health display is
// assigned, so hits have to work without one.
TEST(CharacterDamage, AKitNpcsCountingKillIsReportedOnce) {
    CampaignFixture scene(1, {{5}});
    engine::Object& npc = scene.runtime.createObject("Npc");
    npc.addComponent<kit::NPC>();
    auto& damage = npc.addComponent<CharacterDamage>();
    hit(damage, 150, true);
    hit(damage, 150, true);
    EXPECT_EQ(scene.manager().CurrentKillCount, 1);
    EXPECT_TRUE(npc.markedForDestruction());
}

// One shot's setup and outcome: where the struck part lies, whether an AI is present, whether the
// receiver is enabled, then the expected kills and remaining hit points.
struct RuleCase {
    int layer;
    bool withAi;
    bool enabled;
    int kills;
    float hitPointsLeft;
};

class HitRuleDispatch : public ::testing::TestWithParam<RuleCase> {};

// The player's bullet on a part of the character: counting on the enemy layer only under an AI, not
// counting on the character layer, and never on a disabled receiver of the character layer.
TEST_P(HitRuleDispatch, TheGamesRulesReachTheReceiver) {
    const auto [layer, withAi, enabled, kills, left] = GetParam();
    CampaignFixture scene(1, {{5}});
    registerHitRules(scene.runtime);
    engine::Object& enemy = scene.runtime.createObject("Enemy", &scene.group(0));
    if (withAi) enemy.addComponent<AIController>();
    auto& damage = enemy.addComponent<CharacterDamage>();
    // Below the shot's 60 damage, so a shot that gets through always kills and one that is held
    // back leaves exactly 50.
    damage.hitPoints = 50;
    damage.setEnabled(enabled);
    // The collider and the tested layer are on a child, so the rules have to find the receiver on
    // the parent.
    engine::Object& head = scene.runtime.createObject("Head", &enemy);
    head.setLayer(layer);
    auto& collider = head.addComponent<engine::BoxCollider>();

    kit::Hit shot;
    shot.collider = &collider;
    shot.damage = 60;
    shot.direction = {0, 0, 1};
    shot.attacker = &scene.player().object();
    // The dispatch returns true in all four cases, including those where the receiver is left
    // untouched; the result does not tell whether damage was dealt.
    EXPECT_TRUE(scene.runtime.state<kit::HitRules>().dispatch(shot));
    EXPECT_EQ(scene.manager().CurrentKillCount, kills);
    EXPECT_FLOAT_EQ(damage.hitPoints, left);
}

// In order: an enemy with an AI dies and counts, one without an AI is unharmed, a character dies
// uncounted, and a disabled receiver keeps its 50 points even with an AI.
INSTANTIATE_TEST_SUITE_P(CharacterDamage, HitRuleDispatch,
                         ::testing::Values(RuleCase{kit::layers::kEnemies, true, true, 1, 0},
                                           RuleCase{kit::layers::kEnemies, false, true, 0, 50},
                                           RuleCase{kit::layers::kCharacters, false, true, 0, 0},
                                           RuleCase{kit::layers::kCharacters, true, false, 0, 50}));

}  // namespace
}  // namespace game
