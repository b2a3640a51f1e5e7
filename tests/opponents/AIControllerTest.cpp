/*
 * Drives enemies of each type through small scenes and checks when they are alerted, how they move
 * and when they fire. A test adds enemies and routes, sets their fields, builds the nav mesh and
 * then steps the scene; the player's gun is armed only where the player shoots. Alerts come from
 * an open shot, a hit or the start signal, while the shared board carries the flags for silence,
 * the briefing and the hostage countdown. Shots are counted through the sound of the enemy's gun,
 * so countShots has to run before the first one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "kit/WeaponBehavior.h"
#include "support/CampaignEnemiesScene.h"
#include "support/NamedCases.h"
#include "support/Shot.h"

namespace game {
namespace {

using testing::EnemiesScene;
using testing::EnemyParts;

const engine::AudioClipPtr kShot = engine::makeAudioClip("shot", 0.05f);

// The enemy's gun sounds "shot" on the enemy's own source, so its plays count its shots.
void countShots(const EnemyParts& enemy) {
    enemy.gun->firesnd = kShot;
}
// Counts plays by the clip's name, so the name here must stay the same as that of kShot.
int shots(const EnemyParts& enemy) {
    return enemy.voice->timesPlayed("shot");
}

// Names of the route points an enemy reaches, in order, over `seconds`.
std::vector<std::string> visits(EnemiesScene& scene, const EnemyParts& enemy, WaypointGroup& route,
                                float seconds) {
    std::vector<std::string> names;
    for (float t = 0; t < seconds; t += EnemiesScene::kFrame) {
        scene.runtime.step(EnemiesScene::kFrame);
        for (const auto& point : route.points()) {
            const float d =
                engine::distance(point->transform().position(), enemy.ai->transform().position());
            // A point counts when the enemy comes within the distance at which it picks its next
            // destination. Comparing with the last name keeps a stop at one point from being added
            // in every frame, yet a point reached again after another one is listed twice, as in
            // Attack2, Attack3, Attack2.
            if (d < enemy.ai->pickNextDestDist &&
                (names.empty() || names.back() != point->name())) {
                names.push_back(point->name());
            }
        }
    }
    return names;
}

TEST(AIController, ASilencedShotAlertsNobodyAndAnOpenShotAlertsEveryEnemyAtOnce) {
    EnemiesScene scene;
    EnemyParts near = scene.addEnemy(EnemyType::Static, {-4, 0, -6});
    EnemyParts far = scene.addEnemy(EnemyType::Attacking, {30, 0, -30});
    scene.buildNavMesh();
    scene.arm();

    // Despite its name, isNoise set to true stands for the silenced state: the shot fired under it
    // alerts neither enemy, and the same shot after clearing it alerts both, however far away they
    // are.
    scene.board().isNoise = true;
    scene.fireOnce();
    EXPECT_FALSE(near.ai->isAttacked);
    EXPECT_FALSE(far.ai->isAttacked);

    scene.step(1);
    scene.board().isNoise = false;
    scene.fireOnce();
    EXPECT_TRUE(near.ai->isAttacked);
    EXPECT_TRUE(far.ai->isAttacked);
    EXPECT_TRUE(far.ai->ChangePoints);
    EXPECT_TRUE(near.animator->getBool("isCrouch")) << "a static enemy crouches when alerted";
}

TEST(AIController, TheAttackCueReplaysInEveryFrameThePlayersGunReportsFiring) {
    EnemiesScene scene;
    EnemyParts enemy = scene.addEnemy(EnemyType::Static, {-4, 0, -6});
    auto& cue = scene.runtime.createObject("Cue").addComponent<engine::AudioSource>();
    // The clip lasts a second, longer than the frames watched, so a count above one means the cue
    // was started again while still playing.
    enemy.ai->AttackSounds = {engine::makeAudioClip("cue", 1)};
    enemy.ai->AttackSoundsClips = cue;
    scene.buildNavMesh();
    scene.arm();

    scene.input->fireHold = true;
    scene.runtime.step(EnemiesScene::kFrame);
    scene.input->fireHold = false;
    // Starts at 1 for the frame stepped above with the trigger held, which the loop no longer
    // sees.
    int firingFrames = 1;
    const kit::WeaponBehavior* gun = scene.rig.weapons->currentWeaponBehavior();
    for (int frame = 0; frame < 20; ++frame) {
        scene.runtime.step(EnemiesScene::kFrame);
        if (gun->shooting) ++firingFrames;
    }
    // With a single firing frame the next check could not tell a cue that replays from one that
    // plays once.
    EXPECT_GT(firingFrames, 1);
    EXPECT_EQ(cue.timesPlayed("cue"), firingFrames);
}

struct RouteCase {
    const char* name;
    bool alerted;
    std::vector<std::string> expected;
};

using support::PrintTo;

class Routes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(Routes, AreWalkedInTheirOrder) {
    const RouteCase& param = GetParam();
    EnemiesScene scene;
    const std::vector<engine::Vec3> points{{-6, 0, -8}, {-6, 0, -12}, {-6, 0, -16}};
    WaypointGroup& route = scene.addRoute(param.alerted ? "Attack" : "Patrol", points);
    // The route is handed over either as the patrol or as the attack route, never both, so the
    // names collected can only come from the behaviour under test.
    EnemyParts enemy =
        scene.addEnemy(EnemyType::Attacking, points[0], param.alerted ? nullptr : &route,
                       param.alerted ? &route : nullptr);
    // The points lie 4 apart, so a leg takes about a second at this speed. With attack stops of
    // 1.5 s, the five legs of the expected attack list need roughly 12.5 s of the 24 s watched.
    enemy.ai->WalkSpeed = 4;
    enemy.ai->RunSpeed = 4;
    enemy.ai->WaitonTarget = 0.2f;
    enemy.ai->Attacktime = 1.5f;
    // The first shot of a stop comes within 1 s plus the fire interval, inside the stop.
    enemy.ai->EnemyFireRate = 0.4f;
    enemy.ai->AlertAtStart = param.alerted;
    // Tiny hits keep the player standing for the whole run, as enemies stop firing at a player who
    // is down.
    enemy.gun->damage = 0.1f;
    scene.buildNavMesh();

    std::vector<std::string> seen = visits(scene, enemy, route, 24);
    // An attack route is walked for as long as the enemy lives; its start is what matters.
    if (param.alerted && seen.size() > param.expected.size()) seen.resize(param.expected.size());
    EXPECT_EQ(seen, param.expected);
    if (!param.alerted) {
        EXPECT_LT(engine::distance(enemy.ai->transform().position(), points[2]), 1.0f);
    } else {
        EXPECT_LT(scene.rig.fpsPlayer->hitPoints, 100) << "it fires from its stops";
    }
}

INSTANTIATE_TEST_SUITE_P(AIController, Routes,
                         ::testing::Values(RouteCase{"PatrolOnceAndStayAtTheEnd",
                                                     false,
                                                     {"Patrol1", "Patrol2", "Patrol3"}},
                                           RouteCase{"AttackBackAndForth",
                                                     true,
                                                     {"Attack1", "Attack2", "Attack3", "Attack2",
                                                      "Attack1", "Attack2"}}),
                         support::CaseName());

TEST(AIController, WithoutCrouchingAnAttackStopAimsStanding) {
    EnemiesScene scene;
    WaypointGroup& route = scene.addRoute("Attack", {{-6, 0, -8}, {-6, 0, -11}});
    EnemyParts enemy = scene.addEnemy(EnemyType::Attacking, {-6, 0, -8}, nullptr, &route);
    enemy.ai->RunSpeed = 4;
    enemy.ai->Attacktime = 0.3f;
    enemy.ai->CanCrouched = false;
    enemy.ai->AlertAtStart = true;
    scene.buildNavMesh();

    bool crouched = false;
    for (int frame = 0; frame < 400; ++frame) {
        scene.runtime.step(EnemiesScene::kFrame);
        // Collected over every frame, because a crouch that lasts only for one stop would be
        // missed by a check at the end.
        crouched = crouched || enemy.animator->getBool("isCrouch");
    }
    EXPECT_FALSE(crouched);
    EXPECT_TRUE(enemy.animator->getBool("isSniper"));
}

struct HitCase {
    const char* name;
    float damage;
    bool injured;
};

class Hits : public ::testing::TestWithParam<HitCase> {};

TEST_P(Hits, SlowAnEnemyOnlyOnceItIsHurt) {
    const HitCase& param = GetParam();
    EnemiesScene scene;
    EnemyParts enemy = scene.addEnemy(EnemyType::Attacking, {-6, 0, -8});
    enemy.ai->RunSpeed = 4;
    scene.buildNavMesh();
    scene.step(0.1f);
    // A speed of 3 differs both from the run speed of 4 and from the injured speed of 2, so the
    // last check shows whether the hit changed it or left it alone.
    enemy.agent->setSpeed(3);

    support::shoot(*enemy.damage, {.damage = param.damage});
    scene.runtime.step(EnemiesScene::kFrame);
    // One frame is enough for the AI to read and clear the flag, so a single hit is not handled
    // again in the next frame.
    EXPECT_FALSE(enemy.damage->isEnemyHit) << "the AI takes the hit flag";
    EXPECT_EQ(enemy.animator->getBool("isRun"), !param.injured);
    EXPECT_EQ(enemy.animator->getBool("isInjuredRun"), param.injured);
    EXPECT_FLOAT_EQ(enemy.agent->speed(), param.injured ? 2.0f : 3.0f);
}

INSTANTIATE_TEST_SUITE_P(AIController, Hits,
                         ::testing::Values(HitCase{"NoDamage", 0, false},
                                           HitCase{"Wounded", 10, true}),
                         support::CaseName());

TEST(AIController, InASilencedLevelAHitAlertsOnlyTheEnemyThatWasHit) {
    EnemiesScene scene;
    EnemyParts hit = scene.addEnemy(EnemyType::Static, {-4, 0, -6});
    EnemyParts other = scene.addEnemy(EnemyType::Static, {4, 0, -6});
    // With silence on, the shot itself alerts nobody; what alerts the first enemy is the damage it
    // took.
    scene.board().isNoise = true;
    scene.buildNavMesh();
    scene.step(0.1f);

    support::shoot(*hit.damage, {.damage = 10});
    scene.runtime.step(EnemiesScene::kFrame);
    EXPECT_TRUE(hit.ai->isAttacked);
    EXPECT_FALSE(other.ai->isAttacked);
}

TEST(AIController, OnlyOneHostageGuardRunsTheCountdownAndFiresOnceAtItsEnd) {
    LevelManager timed;
    timed.isTimeBase = true;
    timed.TimerCount = 3;
    EnemiesScene scene(timed);
    EnemyParts first = scene.addEnemy(EnemyType::Hostages, {-4, 0, -6});
    EnemyParts second = scene.addEnemy(EnemyType::Hostages, {4, 0, -6});
    countShots(first);
    countShots(second);
    scene.buildNavMesh();
    scene.step(0.1f);

    // Both guards could answer this flag. The one that takes it clears it, which keeps the other
    // from starting a countdown of its own. The single shot falls between 2.9 s and 3.1 s, then
    // the counter goes back to 3 and stays there, and three more seconds bring no second shot.
    scene.board().StartHostageTime = true;
    scene.step(2.9f);
    EXPECT_FALSE(scene.board().StartHostageTime);
    EXPECT_EQ(shots(first) + shots(second), 0);
    scene.step(0.2f);
    EXPECT_EQ(scene.board().StartTime, 3);
    EXPECT_EQ(shots(first) + shots(second), 1);
    scene.step(3);
    EXPECT_EQ(scene.board().StartTime, 3);
    EXPECT_EQ(shots(first) + shots(second), 1);
}

struct FireCase {
    const char* name;
    float playerHitPoints;
    bool fires;
};

class Fire : public ::testing::TestWithParam<FireCase> {};

TEST_P(Fire, ReachesTheGunOnlyWhileThePlayerStands) {
    const FireCase& param = GetParam();
    EnemiesScene scene;
    EnemyParts enemy = scene.addEnemy(EnemyType::Static, {-4, 0, -6});
    countShots(enemy);
    enemy.ai->AlertAtStart = true;
    // Half a hit point already counts as down: the enemy holds its fire and its voice is switched
    // off, although the value is still above zero.
    scene.rig.fpsPlayer->hitPoints = param.playerHitPoints;
    scene.buildNavMesh();

    // The first shot can come as late as 1 s plus the fire interval after the alert; the extra 0.1
    // s leaves room for the frames at the start.
    scene.step(1.1f + enemy.ai->EnemyFireRate);
    EXPECT_EQ(shots(enemy) > 0, param.fires);
    EXPECT_EQ(enemy.voice->enabled(), param.fires);
}

INSTANTIATE_TEST_SUITE_P(AIController, Fire,
                         ::testing::Values(FireCase{"PlayerAlive", 100, true},
                                           FireCase{"PlayerDown", 0.5f, false}),
                         support::CaseName());

// Until the briefing closes nobody walks, listens, is alerted by the start signal or fires.
TEST(AIController, WaitsForTheBriefingToClose) {
    EnemiesScene scene;
    WaypointGroup& patrol = scene.addRoute("Patrol", {{10, 0, -10}, {20, 0, -10}});
    EnemyParts walker = scene.addEnemy(EnemyType::Attacking, {0, 0, -10}, &patrol);
    EnemyParts guard = scene.addEnemy(EnemyType::Static, {-4, 0, -6});
    // The start signal is held back by the briefing, not lost: the guard is still calm after three
    // seconds and is alerted once the briefing closes.
    guard.ai->AlertAtStart = true;
    countShots(guard);
    scene.buildNavMesh();
    scene.board().inBriefing = true;
    scene.arm();
    const engine::Vec3 from = walker.ai->transform().position();

    scene.step(3);
    scene.fireOnce();
    EXPECT_LT(engine::distance(walker.ai->transform().position(), from), 0.2f);
    EXPECT_FALSE(guard.ai->isAttacked);
    EXPECT_FALSE(walker.ai->isAttacked) << "a shot during the briefing";
    EXPECT_EQ(shots(guard), 0);

    scene.board().inBriefing = false;
    scene.step(1.5f);
    EXPECT_GT(engine::distance(walker.ai->transform().position(), from), 0.5f);
    EXPECT_TRUE(guard.ai->isAttacked);
    EXPECT_GT(shots(guard), 0);
}

// A volley is spread over the fire interval: each soldier's first shot falls at its own point of
// it, from 1 s after the alert to 1 s plus the interval.
TEST(AIController, SoldiersAlertedTogetherFireTheirFirstShotsApart) {
    EnemiesScene scene;
    std::vector<EnemyParts> soldiers;
    for (int i = 0; i < 6; ++i) {
        soldiers.push_back(scene.addEnemy(EnemyType::Static, {-6.0f + 2.0f * i, 0, -8}));
        soldiers.back().ai->EnemyFireRate = 1.5f;
        countShots(soldiers.back());
    }
    scene.buildNavMesh();
    scene.arm();
    scene.fireOnce();
    // -1 marks a soldier who has not fired yet. The loop fills each entry only while it is
    // negative, so later shots do not overwrite the first time.
    std::vector<double> firstShots(soldiers.size(), -1);
    const double alerted = scene.runtime.time().time;
    for (float t = 0; t < 2.6f; t += EnemiesScene::kFrame) {
        scene.runtime.step(EnemiesScene::kFrame);
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            if (firstShots[i] < 0 && shots(soldiers[i]) > 0)
                firstShots[i] = scene.runtime.time().time - alerted;
        }
    }
    std::sort(firstShots.begin(), firstShots.end());
    EXPECT_GE(firstShots.front(), 1 - 1e-3);
    // With an interval of 1.5 s the latest first shot is due at 1 + 1.5 = 2.5 s; two frames are
    // allowed for stepping.
    EXPECT_LE(firstShots.back(), 2.5 + 2 * EnemiesScene::kFrame);
    // std::unique drops only neighbouring equal values, so it relies on the sort above. Times are
    // taken once per frame, which makes shots of the same frame exactly equal; at least four
    // different times among the six soldiers are asked for, leaving room for chance matches.
    EXPECT_GT(std::unique(firstShots.begin(), firstShots.end()) - firstShots.begin(), 3)
        << "distinct frames of the first shots";
}

TEST(AIController, AnEnemyThatWasNotAlertedDoesNotFire) {
    EnemiesScene scene;
    EnemyParts enemy = scene.addEnemy(EnemyType::Static, {-4, 0, -6});
    countShots(enemy);
    scene.buildNavMesh();
    scene.step(0.1f);
    // Calls Fire by name through the method table, past the enemy's own timing. The shot seen
    // within 0.1 s of setting isAttacked therefore comes from this call and not from the schedule,
    // whose first shot needs at least a second.
    auto fire = [&] { (*enemy.ai->methods().find("Fire"))(*enemy.ai, {}); };
    fire();
    scene.step(0.1f);
    EXPECT_EQ(shots(enemy), 0);
    enemy.ai->isAttacked = true;
    fire();
    scene.step(0.1f);
    EXPECT_EQ(shots(enemy), 1);
}

TEST(AIController, ASniperSweepsUntilAlertedThenLasersTheHitMarkAndFiresOnItsTimer) {
    EnemiesScene scene;
    EnemyParts sniper = scene.addEnemy(EnemyType::Sniper, {-4, 0, -20});
    countShots(sniper);
    sniper.ai->FireTimeforSniper = 1;
    // A child of the sniper, so the start of the laser turns with it.
    engine::Object& origin = scene.runtime.createObject("LaserOrigin", &sniper.ai->object());
    origin.transform().setLocalPosition({0, 1.5f, 0});
    sniper.gun->LaserOrigin = origin;
    engine::Object& mark = scene.runtime.createObject("HitMark");
    mark.setTag("HitMark");
    mark.transform().setPosition({0, 1.2f, 0});
    scene.buildNavMesh();
    scene.arm();

    scene.step(1);
    // One second is 50 frames of 0.3 degrees each, so the sniper has turned by 15 degrees.
    EXPECT_NEAR(sniper.ai->transform().eulerAngles().y, 50 * 0.3f, 0.5f)
        << "turning right 0.3 degrees per frame";

    scene.fireOnce();
    scene.runtime.step(EnemiesScene::kFrame);
    auto* laser = sniper.ai->object().getComponent<engine::LineRenderer>();
    ASSERT_NE(laser, nullptr);
    ASSERT_EQ(laser->positionCount(), 2u);
    // The second point of the line is the far end of the laser and must lie on the object tagged
    // "HitMark".
    EXPECT_NEAR(engine::distance(laser->position(1), mark.transform().position()), 0, 1e-4f);
    EXPECT_FLOAT_EQ(laser->startWidth, 0.01f);

    // With FireTimeforSniper at 1 the first shot still falls about three seconds after the alert:
    // none at 2.8 s, one by 3.1 s. The next one follows within three more seconds.
    scene.step(2.8f);
    EXPECT_EQ(shots(sniper), 0);
    scene.step(0.3f);
    EXPECT_EQ(shots(sniper), 1);
    scene.step(3);
    EXPECT_EQ(shots(sniper), 2);
}

TEST(AIController, AMoveLeftRightEnemyRunsItsAttackRouteOnceAndHidesAtItsEnd) {
    EnemiesScene scene;
    WaypointGroup& route = scene.addRoute("Attack", {{-6, 0, -8}, {-6, 0, -12}});
    EnemyParts enemy = scene.addEnemy(EnemyType::MoveLeftRight, {-6, 0, -8}, nullptr, &route);
    countShots(enemy);
    enemy.ai->RunSpeed = 4;
    enemy.ai->Attacktime = 0.3f;
    enemy.ai->CoverInTime = 0.5f;
    enemy.ai->AlertAtStart = true;
    scene.buildNavMesh();

    // Eight seconds leave ample time for the one leg of 4 units, the short stops and the move into
    // cover. The enemy must then still be at Attack2, as this type does not walk back the way an
    // attacking one does.
    scene.step(8);
    EXPECT_EQ(enemy.ai->curWayPointAttack->name(), "Attack2");
    EXPECT_TRUE(enemy.animator->getBool("Hide"));
    EXPECT_TRUE(enemy.animator->applyRootMotion());
    EXPECT_EQ(shots(enemy), 0) << "its own fire orders are suppressed";
}

TEST(AIController, TheFirstEnemyThatIsNoSniperTakesTheHostageFireRequest) {
    EnemiesScene scene;
    EnemyParts sniper = scene.addEnemy(EnemyType::Sniper, {-4, 0, -20});
    EnemyParts guard = scene.addEnemy(EnemyType::Static, {4, 0, -6});
    countShots(sniper);
    countShots(guard);
    scene.buildNavMesh();
    scene.step(0.1f);

    // The sniper was added first but must pass the request on. The guard answers in the same
    // frame, without the wait that follows an alert, and clears the flag so that the request gives
    // one shot only.
    scene.board().FiretheHostage = true;
    scene.runtime.step(EnemiesScene::kFrame);
    EXPECT_FALSE(scene.board().FiretheHostage);
    EXPECT_EQ(shots(sniper), 0);
    EXPECT_EQ(shots(guard), 1);
}

TEST(AIController, SwitchingItOffAndOnSendsItBackToTheStartOfItsPatrol) {
    EnemiesScene scene;
    const std::vector<engine::Vec3> points{{-6, 0, -8}, {-6, 0, -12}};
    WaypointGroup& route = scene.addRoute("Patrol", points);
    EnemyParts enemy = scene.addEnemy(EnemyType::Attacking, points[0], &route);
    enemy.ai->WalkSpeed = 4;
    scene.buildNavMesh();
    scene.step(2);
    // Makes sure the enemy has moved on from the first point; otherwise the check after switching
    // it back on would prove nothing.
    ASSERT_EQ(enemy.ai->curWayPoint->name(), "Patrol2");

    enemy.ai->setEnabled(false);
    enemy.ai->setEnabled(true);
    // Checked without a step, so the route is reset by the enabling itself and not by the next
    // frame.
    EXPECT_EQ(enemy.ai->curWayPoint->name(), "Patrol1");
}

}  // namespace
}  // namespace game
