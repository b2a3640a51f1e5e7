/*
 * Plays hunts through a GamePlayController without a level and checks how they end, pause and are
 * recorded. A hunt is set up by writing its selection and time limit to the preferences, adding
 * the controller and stepping the runtime frame by frame. The outcome is read back from the same
 * preferences: the game status is "GameUp" for a win, "GameOver" for a loss and "NONE" when the
 * hunt is left. Tests that need the hint open or other progress write their own preferences
 * instead of calling start().
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "mission/GamePlayController.h"
#include "opponents/PlayerDamage.h"
#include "profile/ProfileKeys.h"

namespace game {
namespace {

constexpr float kFrame = 0.02f;
// The levels of the series these controllers play.
constexpr std::size_t kSeriesLength = 10;

// A hunt of the controller alone: no level roots, one main target unless told otherwise.
class GamePlayControllerTest : public ::testing::Test {
protected:
    // The selection is written before the controller is added, and the one step runs its first
    // frame, so callers get a hunt already in play. `targets` goes to the soldiers count because
    // the target chosen here is "Soldiers".
    GamePlayController& start(float seconds = 60, int targets = 1) {
        auto& prefs = runtime_.preferences();
        prefs.setString(keys::Hint, "Done");
        prefs.setString(keys::GPSeason, "Spring");
        prefs.setString(keys::GPSeries, "Sniper");
        prefs.setInt("SpringSniper_Level", 1);
        prefs.setFloat(keys::GPTime, seconds);
        prefs.setString(keys::GPTarget, "Soldiers");
        prefs.setInt(keys::GPSoldiers, targets);
        auto& controller = runtime_.createObject("GPC").addComponent<GamePlayController>();
        runtime_.step(kFrame);
        return controller;
    }
    void steps(float seconds) {
        // The 1e-4 slack absorbs the rounding of the repeated float sum: steps(1) means 50 frames,
        // and a sum landing just under 1 would otherwise add a 51st.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) runtime_.step(kFrame);
    }
    std::string status() { return runtime_.preferences().getString(keys::GameStatus); }

    engine::Runtime runtime_;
};

TEST_F(GamePlayControllerTest, TheTargetCounterNamesTheAnimalNeverARank) {
    const struct {
        const char* target;
        int left;
        bool anyAnimal;
        const char* text;
    } cases[] = {{"Soldiers", 2, false, "2 deer remaining"},
                 {"Rangers", 1, false, "1 rabbit remaining"},
                 {"Chiefs", 3, false, "3 bears remaining"},
                 {"Commandors", 0, false, "0 rhinos remaining"},
                 {"Soldiers", 4, true, "4 animals remaining"}};
    for (const auto& c : cases) {
        EXPECT_EQ(GamePlayController::targetsLeftText(c.target, c.left, c.anyAnimal), c.text)
            << c.target;
    }
}

TEST_F(GamePlayControllerTest, ATimeUnderOneSecondIsLostOnTheFirstRunningFrame) {
    GamePlayController& controller = start(0.5f);
    // Only about 0.04 s have been played here, so the half second cannot have run out: a remaining
    // time below one second already counts as lost.
    runtime_.step(kFrame);
    EXPECT_EQ(status(), "GameOver");
    EXPECT_TRUE(GamePlayController::isOver(runtime_));
    EXPECT_FALSE(controller.isGameStarted);
}

TEST_F(GamePlayControllerTest, TheFirstOutcomeStands) {
    // A win, then a death and a time-out.
    GamePlayController& won = start(2);
    won.getTarget(1);
    // Reported in the same frame as the win, with no step between; the three seconds that follow
    // also run past the 2 s limit.
    won.PlayerDead();
    steps(3);
    EXPECT_EQ(status(), "GameUp");
}

TEST_F(GamePlayControllerTest, KillsAfterALossCountForNothing) {
    GamePlayController& lost = start(0.5f);
    steps(0.1f);
    lost.getTarget(1);
    lost.getTargetKilledShotgun(1);
    steps(0.5f);
    EXPECT_EQ(status(), "GameOver");
    // The count stays at 0 as well, so late reports are dropped and not just kept from changing
    // the status.
    EXPECT_EQ(lost.targetKilled, 0);
}

TEST_F(GamePlayControllerTest, ALeftOverMissionOverFlagDoesNotStopTheNextTimer) {
    // The flag belongs to the runtime and not to a controller, so it can outlast one hunt.
    GamePlayController::isOver(runtime_) = true;
    GamePlayController& controller = start(60);
    steps(1);
    EXPECT_LT(controller.time, 59.5f);
}

// The hint pauses like the pause menu: the world stops with the timer, so a charging animal
// cannot end the hunt while the player reads.
TEST_F(GamePlayControllerTest, TheHintStopsTheWorldUntilItCloses) {
    runtime_.preferences().setString(keys::GPSeries, "Sniper");
    auto& prefs = runtime_.preferences();
    prefs.setFloat(keys::GPTime, 30);
    // start() would mark the hint as done. Without that key the controller opens the hint while it
    // is being added, so "NotDone" is there before any step.
    auto& controller = runtime_.createObject("GPC").addComponent<GamePlayController>();
    EXPECT_EQ(prefs.getString(keys::Hint), "NotDone");
    steps(1);
    EXPECT_FLOAT_EQ(controller.time, 30);
    EXPECT_EQ(runtime_.time().timeScale, 0);
    controller.setPauseStatus(false);
    EXPECT_EQ(runtime_.time().timeScale, 1);
    steps(1);
    EXPECT_LT(controller.time, 29.5f);
}

TEST_F(GamePlayControllerTest, LosingTheFocusPausesAHuntInPlayOnce) {
    GamePlayController& controller = start();
    runtime_.pauseApplication(true);
    EXPECT_TRUE(controller.isPause);
    EXPECT_EQ(runtime_.time().timeScale, 0);
    runtime_.pauseApplication(false);
    EXPECT_TRUE(controller.isPause) << "the player resumes from the pause menu";
}

TEST_F(GamePlayControllerTest, PausingStopsTheWorldAndMainLeavesWithoutAResult) {
    GamePlayController& controller = start();
    controller.Hud("pause");
    EXPECT_EQ(runtime_.time().timeScale, 0);
    const float left = controller.time;
    steps(1);
    EXPECT_FLOAT_EQ(controller.time, left);
    controller.pauseButtonsAction("main");
    EXPECT_EQ(status(), "NONE");
}

// The controller hands its selection and the length of its levels to the progress rules
// (MissionProgressTest holds them): a "Sniper" win opens the next level, a rifle win moves
// the rifle series on.
TEST_F(GamePlayControllerTest, AWinRecordsTheSelectionsProgress) {
    for (const char* series : {"Sniper", "Rifle"}) {
        engine::Runtime runtime;
        auto& prefs = runtime.preferences();
        prefs.setString(keys::Hint, "Done");
        prefs.setString(keys::GPSeason, "Spring");
        prefs.setString(keys::GPSeries, series);
        prefs.setInt(keys::seriesLevel("Spring", series), 1);
        prefs.setInt(keys::seriesLevelComp("Spring", series), 2);
        prefs.setInt(keys::CurrentRifleLevel, 1);
        prefs.setFloat(keys::GPTime, 60);
        auto& controller = runtime.createObject("GPC").addComponent<GamePlayController>();
        controller.Levels.resize(kSeriesLength);
        runtime.step(kFrame);
        controller.getTarget(1);  // no target count: the first report wins
        runtime.step(kFrame);
        const bool sniper = std::string_view(series) == "Sniper";
        // Level 1 with a bound of 2 is the highest unlocked one, so the "Sniper" win raises the
        // bound to 3 and leaves the rifle level at 1; the rifle win keeps the bound at 2 and moves
        // its level from 1 to 2.
        EXPECT_EQ(prefs.getInt(keys::seriesLevelComp("Spring", series)), sniper ? 3 : 2);
        EXPECT_EQ(prefs.getInt(keys::CurrentRifleLevel), sniper ? 1 : 2);
    }
}

TEST_F(GamePlayControllerTest, PlayerDamageReportsDeathOnceAndKeepsHealthInRange) {
    GamePlayController& controller = start();
    auto& health = runtime_.createObject("Player").addComponent<PlayerDamage>();
    runtime_.step(kFrame);
    health.Damage(-50);
    EXPECT_FLOAT_EQ(health.PlayerHealth, 100);
    health.Damage(99.5f);
    EXPECT_FLOAT_EQ(health.PlayerHealth, 0.5f);
    // Health of 0.5 is already reported as a death, so the limit lies above zero. The last hit of
    // 10 then stops at 0 instead of reaching -9.5.
    EXPECT_EQ(status(), "GameOver");
    EXPECT_FALSE(controller.isGameStarted);
    health.Damage(10);
    EXPECT_FLOAT_EQ(health.PlayerHealth, 0);
}

}  // namespace
}  // namespace game
