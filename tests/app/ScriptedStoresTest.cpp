/*
 * Drives the menu's stores, free-cash window and hunt reward screen through console scripts and
 * checks the money and labels they print. runInMenu loads the menu and then runs a script; a later
 * run call carries on in the same runtime, with the preferences and open windows left as they
 * were. The player starts with 1500 cash in these tests, and the expected totals build on that. Ad
 * settings live in the runtime's state, and tests that need videos change them before the menu is
 * loaded.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ads/AdSettings.h"
#include "app/Console.h"
#include "engine/core/Runtime.h"
#include "profile/UpdateSettings.h"
#include "scenes/Registry.h"
#include "support/ScriptedGame.h"
#include "support/TempFolder.h"

namespace app {
namespace {

// The main menu from its first frame, at a fixed wall-clock time, with no downloaded documents.
struct ScriptedStores : ::testing::Test, support::ScriptedGame {
    ScriptedStores() : ScriptedGame(7, engine::DateTime(2026, 6, 1, 12, 0, 0)) {}

    // The script's output after the menu's first frame.
    std::string runInMenu(const std::string& script) {
        // Loaded directly and not by a script command, so the menu is already there for the
        // script's first line.
        runtime->loadSceneNow(*runtime->scenes().indexOf("Main"));
        return run(script);
    }
};

TEST_F(ScriptedStores, AnItemBoughtAndUpgradedToItsLastStepThenTooLittleCashForTheNext) {
    // The first Action click buys the item and the next two upgrade it to the last step, which
    // takes 1400 of the 1500 cash. The remaining 100 cannot pay for the next item, so its click
    // raises the pop-up and Machete stays unpurchased.
    const std::string out = runInMenu(
        "step 5\n"
        "click Canvas/MainMenu/Items\n"
        "step 10\n"
        "click Canvas/PlayerStore/Melee/Action\n"
        "click Canvas/PlayerStore/Melee/Action\n"
        "click Canvas/PlayerStore/Melee/Action\n"
        "text Canvas/PlayerStore/Melee/Action/Label\n"
        "pref get total_cash\n"
        "click Canvas/PlayerStore/Melee/Next\n"
        "click Canvas/PlayerStore/Melee/Action\n"
        "step 2\n"
        "text Canvas/NotEnoughCash/Panel/Title\n"
        "click Canvas/NotEnoughCash/Panel/Action\n"
        "click Canvas/PlayerStore/Back\n"
        "step 10\n"
        "click Canvas/MainMenu/Store\n"
        "step 10\n"
        "click Canvas/GameStore/GoldTab\n"
        "wait 3.5\n"
        "text Canvas/GameStore/GoldPacks/Pack1/Value\n"
        "pref get Machete\n");
    EXPECT_EQ(out,
              "text Canvas/PlayerStore/Melee/Action/Label Fully Upgraded\n"
              "pref total_cash int 100\n"
              "text Canvas/NotEnoughCash/Panel/Title Insufficient Cash\n"
              "text Canvas/GameStore/GoldPacks/Pack1/Value 50\n"
              "pref Machete string Unpurchased\n");
}

TEST_F(ScriptedStores, FreeCashComesBackAfterThirtyMinutesAndNotEarlierForAClockSetBack) {
    // Closes the window at the end, so the script can be repeated from the menu header. Clicking
    // the reward before it is due pays nothing and prints nothing.
    constexpr const char* kCollect =
        "click Canvas/Header/FreeCash\n"
        "step 2\n"
        "click Canvas/FreeCash/MainPanel/TimerReward\n"
        "wait 1\n"
        "pref get total_cash\n"
        "click Canvas/FreeCash/MainPanel/Close\n"
        "step 2\n";
    // The first collection, at 12:00, pays 100 (1500 to 1600). With the clock set back to 11:00
    // the second pays nothing. Another 1800 s bring it to about 11:30, and the reward is paid
    // (1700) although the clock still reads earlier than at the first collection: the half hour
    // counts from the set-back time, so a clock moved back does not lock the reward until 12:30.
    const std::string out = runInMenu(std::string("step 5\n")
                                          .append(kCollect)
                                          .append("clock set 2026-06-01T11:00:00\n")
                                          .append(kCollect)
                                          .append("clock advance 1800\n")
                                          .append(kCollect));
    EXPECT_EQ(out,
              "pref total_cash int 1600\n"
              "pref total_cash int 1600\n"
              "pref total_cash int 1700\n");
}

// Opens the free-cash window once the ads had time to load, and watches its video.
constexpr const char* kWatchVideo =
    "wait 2\n"
    "click Canvas/Header/FreeCash\n"
    "step 2\n"
    "click Canvas/FreeCash/MainPanel/Video\n"
    "click Canvas/FreeCash/VideoCashPanel/Watch\n"
    "wait 8\n"
    "pref get total_cash\n";

TEST_F(ScriptedStores, AWatchedTestVideoPaysTheVideoReward) {
    // Without this the video buttons do not exist, and kWatchVideo would have nothing to click.
    // The video then pays 100 on top of the 1500.
    runtime->state<game::AdSettings>().forcedMode = game::AdMode::Test;
    EXPECT_EQ(runInMenu(kWatchVideo), "pref total_cash int 1600\n");
}

// Without ads (the default) nothing offers a video: not the free-cash window, not the main
// menu's free video, not the hunt's reward screen; the timer reward is still there.
TEST_F(ScriptedStores, WithTheAdsOffNoPlacementPaysForAVideo) {
    // Inactive objects are searched too, so a button that is merely hidden counts as present and
    // fails the test.
    const auto absent = [this](const char* path) {
        return runtime->findIncludingInactive(path) == nullptr;
    };
    // Main is loaded a second time because the hunt's result has to be in the preferences when the
    // menu starts. The output is not needed.
    runInMenu(
        "pref set GameStatus string GameUp\n"
        "pref set CashReward int 300\n"
        "scene load Main\n"
        "wait 2\n");
    EXPECT_TRUE(absent("Canvas/MainMenu/Video"));
    EXPECT_TRUE(absent("Canvas/GameUp Menu/Panel/Double"));
    // Collect pays the plain 300 (1500 to 1800). The free-cash window is opened here so that its
    // contents can be looked up below; its timer reward is not clicked.
    EXPECT_EQ(run("click \"Canvas/GameUp Menu/Panel/Collect\"\n"
                  "wait 2\n"
                  "click Canvas/Header/FreeCash\n"
                  "step 2\n"
                  "pref get total_cash\n"),
              "pref total_cash int 1800\n");
    EXPECT_TRUE(absent("Canvas/FreeCash/MainPanel/Video"));
    EXPECT_TRUE(absent("Canvas/FreeCash/VideoCashPanel"));
    // Also shows that the window was found under this path, without which the two checks above
    // would pass for nothing.
    EXPECT_FALSE(absent("Canvas/FreeCash/MainPanel/TimerReward"));
}

// A won hunt handed to the menu; the reward screen doubles it with a rewarded video.
constexpr const char* kDoubleTheReward =
    "pref set GameStatus string GameUp\n"
    "pref set CashReward int 300\n"
    "pref set GoldReward int 5\n"
    "pref set XpReward int 10\n"
    "pref set LevelBonus int 50\n"
    "pref set PlayerGameScore int 100\n"
    "scene load Main\n"
    "wait 2\n"
    "click \"Canvas/GameUp Menu/Panel/Double\"\n"
    "wait 6\n"
    "text \"Canvas/GameUp Menu/Panel/Cash\"\n"
    "click \"Canvas/GameUp Menu/Panel/Collect\"\n"
    "wait 2\n"
    "pref get total_cash\n";

TEST_F(ScriptedStores, AFinishedTestVideoDoublesAHuntsReward) {
    runtime->state<game::AdSettings>().forcedMode = game::AdMode::Test;
    // The video doubles the 300 to 600 on the label before Collect is clicked. The total is 1500 +
    // 600 + 50: the level bonus is added once, not doubled.
    EXPECT_EQ(runInMenu(kDoubleTheReward),
              "text Canvas/GameUp Menu/Panel/Cash 600\n"
              "pref total_cash int 2150\n");
}

}  // namespace
}  // namespace app
