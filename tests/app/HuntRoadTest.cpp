/*
 * Plays hunts inside the test process by feeding console scripts to a game object and searching
 * the text that comes back. The scripts click through the menus or set the hunt's preferences
 * directly, bring targets down by calling their damage method, and read preferences to see what
 * was paid. A new Road is made for each script, because cash, levels and energy carry over within
 * one game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/Console.h"
#include "engine/core/Runtime.h"
#include "scenes/Registry.h"
#include "support/ScriptedGame.h"

namespace app {
namespace {

// A fresh game with every scene and an empty profile.
struct Road : support::ScriptedGame {
    Road() : ScriptedGame(3) {}
};

// Into the hunt that Play started, every target down, and back through the reward screen.
constexpr const char* kWinAndCollect =
    "wait 2\n"
    "click Canvas/Hint/Panel/Close\n"
    "wait 1\n";
// GameStatus has to be read before Collect is clicked: it is GameUp on the reward screen, and the
// Snow test finds the key missing once the reward has been collected. Names with a space, such as
// the GameUp Menu, need the quotes to stay one argument.
constexpr const char* kCollect =
    "wait 4\n"
    "pref get GameStatus\n"
    "wait 8\n"
    "click \"Canvas/GameUp Menu/Panel/Collect\"\n"
    "wait 2\n";

// Snow is clicked twice on purpose. The first click leads to the pop-up whose Action button spends
// the gold, and only the second, after the purchase, leads to the level page with its cash and
// Play button. The gold and the gun are set as preferences beforehand, so the script need not earn
// them.
TEST(HuntRoad, BuyingSnowAndWinningItsFirstHuntPaysThroughTheRewardScreen) {
    Road road;
    // Joining the pieces works only because one operand next to the literals is a std::string; two
    // plain literals cannot be added with +.
    const std::string out = road.run(
        "scene load Main\n"
        "wait 0.5\n"
        "pref set total_gold int 500\n"
        "pref set Sniper_CurrentGunName string \"M 107\"\n"
        "click Canvas/MainMenu/Hunting\n"
        "wait 0.5\n"
        "click Canvas/SeasonSelection/Snow\n"
        "click Canvas/PopUp/Panel/Action\n"
        "wait 0.5\n"
        "pref get snow\n"
        "pref get total_gold\n"
        "click Canvas/SeasonSelection/Snow\n"
        "wait 1\n"
        "text Canvas/LevelSelection/Cash\n"
        "click Canvas/LevelSelection/Play\n" +
        std::string(kWinAndCollect) +
        "pref get GPSeries\n"
        "pref get SnowSniper_Level\n"
        "pref get GPTime\n"
        "call \"Level 1/Deer1\" AnimalDamage ApplyDamage 1000\n"
        "call \"Level 1/Deer2\" AnimalDamage ApplyDamage 1000\n"
        "wait 6\n"
        "text \"Canvas/GameUp Menu/Panel/Cash\"\n" +
        kCollect +
        "pref get total_cash\n"
        "pref get total_gold\n"
        "pref get curr_xp\n"
        "pref get SnowSniper_LevelComp\n"
        "pref get GameStatus\n"
        "pref get curr_energy\n");
    EXPECT_NE(out.find("pref snow string unlocked"), std::string::npos) << out;
    // The season costs 200 gold: 500 set by the script, 300 left. The win later adds 5, which
    // gives the 305 checked below. Both values are in the output because total_gold is read before
    // and after the hunt.
    EXPECT_NE(out.find("pref total_gold int 300"), std::string::npos) << out;
    EXPECT_NE(out.find("pref GPSeries string Sniper"), std::string::npos) << out;
    EXPECT_NE(out.find("pref SnowSniper_Level int 1"), std::string::npos) << out;
    EXPECT_NE(out.find("pref GPTime float 270"), std::string::npos) << out;
    EXPECT_NE(out.find("pref GameStatus string GameUp"), std::string::npos) << out;
    // The cash the page lists is the reward the result screen pays, besides the kills' bonus.
    EXPECT_NE(out.find("text Canvas/LevelSelection/Cash 437\n"), std::string::npos) << out;
    // The path is printed without the quotes the script needed, so the expected text has none
    // either.
    EXPECT_NE(out.find("text Canvas/GameUp Menu/Panel/Cash 437\n"), std::string::npos) << out;
    // 1500 to start, the reward with the menu's bonus and the kills' bonus cash.
    EXPECT_NE(out.find("pref total_cash int 2037"), std::string::npos) << out;
    // The cash above adds up as 1500 + 437 + 100 = 2037, where 437 is the listed reward and the
    // remaining 100 the bonus for the two kills.
    EXPECT_NE(out.find("pref total_gold int 305"), std::string::npos) << out;
    EXPECT_NE(out.find("pref curr_xp int 80"), std::string::npos) << out;
    // The stored value is the won level plus 2, so winning level 1 gives 3. The time-out test
    // below finds 2 for a level 1 that was not won.
    EXPECT_NE(out.find("pref SnowSniper_LevelComp int 3"), std::string::npos) << out;
    EXPECT_NE(out.find("pref GameStatus missing"), std::string::npos) << out;
    EXPECT_NE(out.find("pref curr_energy int 9"), std::string::npos) << out;
}

// The rifle and shotgun series: Play hands over the series' level, a win pays its rewards and
// moves the series to its next level.
TEST(HuntRoad, RifleAndShotgunHuntsPayAndAdvanceTheirSeries) {
    // `tab` completes the path of the series' button, `kills` has one damage call for each target
    // of its level 1, and the last two fields are the answers expected after Collect. Both hunts
    // end at 1900, which is the starting 1500 plus 400 from the hunt.
    const struct {
        const char* tab;
        const char* kills;
        const char* paidCash;
        const char* nextLevel;
    } roads[] = {
        {"Rifle",
         "call \"Level 1/Deer1\" AnimalDamage ApplyDamage 1000\n"
         "call \"Level 1/Deer2\" AnimalDamage ApplyDamage 1000\n",
         "pref total_cash int 1900", "pref CurrentRifleLevel int 2"},
        {"Shotgun",
         "call \"Level 1/Rabbit1\" AnimalDamage ApplyDamage 1000\n"
         "call \"Level 1/Rabbit2\" AnimalDamage ApplyDamage 1000\n"
         "call \"Level 1/Rabbit3\" AnimalDamage ApplyDamage 1000\n"
         "call \"Level 1/Rabbit4\" AnimalDamage ApplyDamage 1000\n"
         "call \"Level 1/Rabbit5\" AnimalDamage ApplyDamage 1000\n",
         "pref total_cash int 1900", "pref CurrentShotgunLevel int 2"},
    };
    for (const auto& road : roads) {
        // A new game for each series; in a shared one the second hunt would start from the first
        // one's cash and could not end at 1900 as well.
        Road fresh;
        const std::string out =
            fresh.run(std::string("scene load Main\n"
                                  "wait 0.5\n"
                                  "click Canvas/MainMenu/Hunting\n"
                                  "wait 0.5\n"
                                  "click Canvas/SeasonSelection/Series/") +
                      road.tab + "\nclick Canvas/SeasonSelection/Series/Play\n" + kWinAndCollect +
                      road.kills + kCollect +
                      "pref get total_cash\n"
                      "pref get CurrentRifleLevel\n"
                      "pref get CurrentShotgunLevel\n"
                      "pref get curr_xp\n");
        EXPECT_NE(out.find("pref GameStatus string GameUp"), std::string::npos) << road.tab << out;
        EXPECT_NE(out.find(road.nextLevel), std::string::npos) << road.tab << out;
        EXPECT_NE(out.find(road.paidCash), std::string::npos) << road.tab << out;
        // Only requires that experience did not stay at 0, so the exact amount may change in the
        // data without breaking this test.
        EXPECT_EQ(out.find("pref curr_xp int 0"), std::string::npos) << road.tab << out;
    }
}

// A time-out and a death each end the hunt lost once: kills after the end win nothing and
// unlock nothing.
TEST(HuntRoad, ATimeOutAndADeathEachEndTheHuntLostOnce) {
    for (const char* ending : {"wait 1.3\n",
                               "call Player PlayerDamage Damage 100\n"
                               "call Player PlayerDamage Damage 100\n"}) {
        Road fresh;
        // Skips the menus by setting the preferences of the hunt and then loading GamePlay, so
        // they must come before the load. Hint is set to Done, and the script accordingly has no
        // click on the hint's Close button. GPTime is 2, against the 270 of the Snow hunt, so that
        // the time-out comes quickly.
        const std::string out = fresh.run(std::string("pref set Hint string Done\n"
                                                      "pref set GPSeason string Spring\n"
                                                      "pref set GPSeries string Sniper\n"
                                                      "pref set SpringSniper_Level int 1\n"
                                                      "pref set GPTime float 2\n"
                                                      "pref set GPTarget string Soldiers\n"
                                                      "pref set GPSoldiers int 2\n"
                                                      "scene load GamePlay\n"
                                                      "wait 0.5\n") +
                                          ending +
                                          "call \"Level 1/Deer1\" AnimalDamage ApplyDamage 1000\n"
                                          "call \"Level 1/Deer2\" AnimalDamage ApplyDamage 1000\n"
                                          "wait 3\n"
                                          "pref get GameStatus\n"
                                          "pref get SpringSniper_LevelComp\n");
        // The status is read 3 seconds after the late kills, which gives a wrong win time to show
        // itself; GameOver must still stand.
        EXPECT_NE(out.find("pref GameStatus string GameOver"), std::string::npos) << out;
        EXPECT_NE(out.find("pref SpringSniper_LevelComp int 2"), std::string::npos) << out;
    }
}

}  // namespace
}  // namespace app
