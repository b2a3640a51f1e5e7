/*
 * Plays short missions through CampaignFixture and checks how GameManager picks a level, decides a
 * win or a loss, brings in reinforcements, selects the starting gun and handles the fire key.
 * Tests move the mission on with scripted kills and timed steps, then read the manager's flags,
 * the HUD and the saved progress. Win and loss exclude each other: whichever comes first blocks
 * the other. Levels count from 1, but layouts, groups and addEnemy() count from 0.
 */
#include <gtest/gtest.h>

#include "support/CampaignFixture.h"

namespace game {
namespace {

using testing::CampaignFixture;
using testing::LayoutSpec;

// The selected level, and below it the bound on progress, which a win moves along with it: after
// level 1 is won they hold 2 and 3.
const std::string kLevelKey = keys::seriesLevel("Dunmere", "Primary");
const std::string kBoundKey = keys::seriesLevelComp("Dunmere", "Primary");

struct SelectionCase {
    int selected;
    int playedLevel;
};

class LevelSelection : public ::testing::TestWithParam<SelectionCase> {};

// Four layouts; levels 5 to 8 replay them, and a selection with no layout plays the nearest
// one.
TEST_P(LevelSelection, PicksTheLayoutAndPlacesThePlayer) {
    const auto [selected, played] = GetParam();
    CampaignFixture scene(selected, {{}, {}, {}, {}});
    // Playing level 1 uses layout 0, hence the subtraction.
    const std::size_t index = static_cast<std::size_t>(played - 1);

    EXPECT_EQ(scene.runtime.preferences().getInt(keys::CurrentLevel), played);
    EXPECT_EQ(scene.manager().Level, played);
    EXPECT_EQ(scene.manager().getCurrentLevel(), played - 1);
    EXPECT_TRUE(scene.group(index).activeSelf());
    // The check covers the groups before the played one; nothing is asserted about later groups.
    for (std::size_t earlier = 0; earlier < index; ++earlier) {
        EXPECT_FALSE(scene.group(earlier).activeSelf());
    }
    const engine::Vec3 at = scene.player().transform().position();
    EXPECT_FLOAT_EQ(at.x, scene.start(index).transform().position().x);
    EXPECT_NEAR(scene.player().transform().eulerAngles().y, 90, 1e-3);
}

// With four layouts, level 5 wraps to 1 and level 8 to 4. Selections 0 and 9 lie outside the eight
// playable levels and go to the nearest end, 1 and 4.
INSTANTIATE_TEST_SUITE_P(GameManager, LevelSelection,
                         ::testing::Values(SelectionCase{1, 1}, SelectionCase{3, 3},
                                           SelectionCase{5, 1}, SelectionCase{8, 4},
                                           SelectionCase{0, 1}, SelectionCase{9, 4}));

// The progress rules themselves are MissionProgress's (MissionProgressTest).
TEST(GameManager, TheWinWritesProgressThenHidesTheHudAndShowsTheResult) {
    CampaignFixture scene(4);  // three layouts: level 4 replays the first
    scene.step(0.1f);
    for (int i = 0; i < 2; ++i) scene.killWithCountingHit(scene.addEnemy(0));

    GameManager& manager = scene.manager();
    EXPECT_TRUE(manager.isGameOverCalled);
    EXPECT_TRUE(manager.isStartRunning);
    // Level 4 was played as level 1, so progress counts from 1: level 2 is selected next. It is
    // saved with the winning kill, before the screens change.
    EXPECT_EQ(scene.runtime.preferences().getInt(kLevelKey), 2);
    EXPECT_EQ(scene.runtime.preferences().getInt(kBoundKey), 3);

    // Each step is slightly over a second, so that one stage of the ending falls in each: first
    // the HUD goes, then the result is up.
    scene.step(1.02f);
    EXPECT_FALSE(scene.ui().Gameplay->activeSelf());
    EXPECT_FALSE(manager.isGameOver);
    scene.step(1.02f);
    EXPECT_TRUE(manager.isGameOver);
}

TEST(GameManager, ReplayAfterAWinPlaysTheLevelJustPlayed) {
    // Ten layouts give level 4 one of its own, so it is not wrapped to another level, and a single
    // kill wins it. The win moves the selection on to 5, which RePlay() has to take back.
    CampaignFixture scene(4, std::vector<LayoutSpec>(10, LayoutSpec{1}));
    scene.killWithCountingHit(scene.addEnemy(3));
    EXPECT_EQ(scene.runtime.preferences().getInt(kLevelKey), 5);
    scene.ui().RePlay();
    EXPECT_EQ(scene.runtime.preferences().getInt(kLevelKey), 4);
}

TEST(GameManager, ALostDailyMissionMayBePlayedAgain) {
    CampaignFixture scene(1, {{1}});
    auto& prefs = scene.runtime.preferences();
    prefs.setString(keys::GPSeries, "Daily");
    // The mission is marked as used up beforehand, so the NotDone below can come only from the
    // loss.
    prefs.setString(keys::GameDailyMission, "Done");
    scene.step(0.1f);
    scene.player().hitPoints = 0;
    scene.step(CampaignFixture::kFrame);
    EXPECT_EQ(prefs.getString(keys::GameDailyMission), "NotDone");
}

class PlayerDown : public ::testing::TestWithParam<float> {};

// Under one hit point the enemies hold their fire, so that is where the mission is lost too.
TEST_P(PlayerDown, ThePlayersDeathStartsTheFailScreenOnceAndBlocksALaterWin) {
    CampaignFixture scene(1, {{1}});
    // The enemy is added while the player still lives, so that its death can follow the loss.
    CharacterDamage& enemy = scene.addEnemy(0);
    scene.step(0.1f);
    scene.player().hitPoints = GetParam();
    scene.step(CampaignFixture::kFrame);
    EXPECT_TRUE(scene.manager().isGameFail);
    EXPECT_FALSE(scene.ui().Gameplay->activeSelf());

    scene.killWithCountingHit(enemy);
    // The late kill is still counted, and would have been enough to win, but neither the win nor
    // the saved level follows from it.
    EXPECT_EQ(scene.manager().CurrentKillCount, 1);
    EXPECT_FALSE(scene.manager().isGameOverCalled);
    EXPECT_EQ(scene.runtime.preferences().getInt(kLevelKey), 1);
}

// The 0.4 is above zero yet under one hit point, so a test for zero or less would miss it.
INSTANTIATE_TEST_SUITE_P(GameManager, PlayerDown, ::testing::Values(0.0f, 0.4f));

TEST(GameManager, ADeathAfterTheWinIsIgnored) {
    CampaignFixture scene(1, {{1}});
    scene.step(0.1f);
    scene.killWithCountingHit(scene.addEnemy(0));
    scene.player().hitPoints = 0;
    // Three seconds outlast both stages of the ending, so the win must have run to its result
    // despite the death.
    scene.step(3);
    EXPECT_FALSE(scene.manager().isGameFail);
    EXPECT_TRUE(scene.manager().isGameOver);
}

TEST(GameManager, AHostagesDeathBlocksTheWin) {
    CampaignFixture scene(1, {{1}});
    scene.manager().isHostage = true;
    scene.killWithCountingHit(scene.addEnemy(0));
    EXPECT_FALSE(scene.manager().isGameOverCalled);
}

TEST(GameManager, TheWaveComesOnceWithTheFirstKillAtItsCountEvenAfterTheWin) {
    // Two kills win the mission and two also call the wave, so the second kill meets both
    // conditions and the win takes precedence. The third kill then brings the wave.
    LayoutSpec wave{2};
    wave.respawn = true;
    wave.respawnCount = 2;
    CampaignFixture scene(1, {wave});
    CharacterDamage& reinforcement = scene.addEnemy(0, EnemyRank::Soldiers, 100, true);
    engine::Object& arrival = reinforcement.object();
    auto* ai = arrival.getComponent<AIController>();

    scene.killWithCountingHit(scene.addEnemy(0));
    EXPECT_FALSE(arrival.activeSelf());
    scene.killWithCountingHit(scene.addEnemy(0));
    EXPECT_TRUE(scene.manager().isGameOverCalled);
    EXPECT_FALSE(arrival.activeSelf()) << "the winning kill brings no wave";

    scene.killWithCountingHit(scene.addEnemy(0));
    EXPECT_EQ(scene.manager().CurrentKillCount, 3);
    EXPECT_TRUE(arrival.activeSelf());
    EXPECT_TRUE(ai->isActiveAndEnabled());
    // The layout's flag is cleared once the wave has come, which keeps later kills from calling it
    // again.
    EXPECT_FALSE(scene.manager().levelManager[0].isRespawn);
}

TEST(GameManager, AWaveAtCountZeroComesWithTheFirstKillThatDoesNotWin) {
    // Three kills are needed to win, so the first one is free to bring the wave.
    LayoutSpec wave{3};
    wave.respawn = true;
    CampaignFixture scene(1, {wave});
    CharacterDamage& reinforcement = scene.addEnemy(0, EnemyRank::Soldiers, 100, true);
    scene.killWithCountingHit(scene.addEnemy(0));
    EXPECT_TRUE(reinforcement.object().activeSelf());
}

struct GunCase {
    LevelGun gun;
    int slot;
};

class GunAtStart : public ::testing::TestWithParam<GunCase> {};

// Nothing is requested at 0.9 s, the gun's slot is at 1.1 s, and by 4.1 s the request is back to
// -1, which stands for no selection. The clip must be full once the gun is in hand.
TEST_P(GunAtStart, TheLevelsGunIsRequestedAfterOneSecondForThreeSeconds) {
    LayoutSpec layout;
    layout.gun = GetParam().gun;
    CampaignFixture scene(1, {layout});
    scene.step(0.9f);
    EXPECT_EQ(scene.input().selectedSlot(), -1);
    scene.step(0.2f);
    EXPECT_EQ(scene.input().selectedSlot(), GetParam().slot);
    EXPECT_EQ(scene.weapons().currentSlot, GetParam().slot);
    EXPECT_EQ(scene.manager().GetBulletLeft(), scene.manager().GetBulletPerClip());
    EXPECT_GT(scene.manager().GetBulletPerClip(), 0);
    scene.step(3.0f);
    EXPECT_EQ(scene.input().selectedSlot(), -1);
}

INSTANTIATE_TEST_SUITE_P(GameManager, GunAtStart,
                         ::testing::Values(GunCase{LevelGun::Assault, 1},
                                           GunCase{LevelGun::Sniper, 2}));

TEST(GameManager, TheFireKeyHoldsFireForTheFrameItWentDown) {
    CampaignFixture scene;
    // The key is never released in this test, so the hold ending on the second frame shows that it
    // follows the press and not the key staying down.
    scene.runtime.input().setKey(engine::Key::F, true);
    scene.step(CampaignFixture::kFrame);
    EXPECT_TRUE(scene.input().fireHold);
    scene.step(CampaignFixture::kFrame);
    EXPECT_FALSE(scene.input().fireHold);
}

// A finger on the fire button keeps an automatic weapon firing; a tap fires for one frame.
TEST(GameManager, TheFireKeyDoesNotEndATouchHold) {
    CampaignFixture scene;
    scene.input().FireButton(true);
    // Five frames without the key pressed: the manager's handling of the key must not clear a hold
    // that came from the touch button.
    scene.step(CampaignFixture::kFrame * 5);
    EXPECT_TRUE(scene.input().fireHold);
    scene.input().FireButton(false);
    scene.step(CampaignFixture::kFrame);
    EXPECT_FALSE(scene.input().fireHold);

    scene.input().FireTap();
    scene.step(CampaignFixture::kFrame);
    EXPECT_TRUE(scene.input().fireHold);
    scene.step(CampaignFixture::kFrame);
    EXPECT_FALSE(scene.input().fireHold);
}

TEST(GameManager, InstanceFindsTheBoard) {
    CampaignFixture scene;
    EXPECT_EQ(GameManager::Instance(scene.runtime), &scene.manager());
}

}  // namespace
}  // namespace game
