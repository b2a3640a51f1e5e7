/*
 * Plays campaign missions through console scripts: a test hands run a script that sets
 * preferences, loads a scene, waits and clicks buttons by their path, then checks the text that
 * comes back. In these scripts the queries (pref get, text, scene, tree) print, while setting,
 * clicking, calling and waiting add nothing, so the expected strings hold answers alone. A mission
 * opens on its briefing, and its Play button has to be clicked before the script can play on.
 * State carries from one command to the next, so the order of the lines matters.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "engine/core/Runtime.h"
#include "mission/CampaignBriefings.h"
#include "scenes/Registry.h"
#include "support/ScriptedGame.h"

namespace app {
namespace {

// The selection and rewards the mission selection writes before it loads level 1.
constexpr const char* kSelectLevelOne =
    "pref set GPSeason string Dunmere\n"
    "pref set GPSeries string Primary\n"
    "pref set DunmerePrimary_Level int 1\n"
    "pref set GoldRewards int 2\n"
    "pref set CashRewards int 200\n"
    "pref set XpRewards int 60\n"
    "scene load GamePlay\n"
    "wait 1.5\n"
    "click Canvas/StartCameraUI/Briefing/Play\n";

// googletest builds a new fixture for each test, so each one has its own ScriptedGame, which
// supplies run and runtime.
struct ScriptedMission : ::testing::Test, support::ScriptedGame {
    ScriptedMission() : ScriptedGame(7) {}
};

TEST_F(ScriptedMission, WinningLevelOnePaysTheRewardsAndUnlocksLevelTwo) {
    // Level 1 has three enemies, and each GameWin call counts as one kill, so the third one
    // completes the mission. The wait after it gives the win screen time to appear before its text
    // is read.
    const std::string out = run(std::string(kSelectLevelOne)
                                    .append("wait 4\n"
                                            "call GameManager GameManager GameWin\n"
                                            "call GameManager GameManager GameWin\n"
                                            "call GameManager GameManager GameWin\n"
                                            "wait 2.5\n"
                                            "pref get CurrentLevel\n"
                                            "pref get DunmerePrimary_Level\n"
                                            "pref get DunmerePrimary_LevelComp\n"
                                            "pref get total_gold\n"
                                            "pref get total_cash\n"
                                            "pref get curr_xp\n"
                                            "pref get player_score\n"
                                            "pref get AdCounter\n"
                                            "text Canvas/GameComplete/Headshot\n"));
    // The totals equal the rewards set in kSelectLevelOne (2 gold, 200 cash, 60 xp): they start
    // from zero here and are paid once, although GameWin ran three times. CurrentLevel keeps the
    // level just played, 1, while DunmerePrimary_Level has moved on to 2.
    const std::string expected =
        "pref CurrentLevel int 1\n"
        "pref DunmerePrimary_Level int 2\n"
        "pref DunmerePrimary_LevelComp int 3\n"
        "pref total_gold int 2\n"
        "pref total_cash int 200\n"
        "pref curr_xp int 60\n"
        "pref player_score int 0\n"
        "pref AdCounter int 2\n"
        "text Canvas/GameComplete/Headshot Killed: 3\n";
    EXPECT_EQ(out, expected);
}

TEST_F(ScriptedMission, AMissionIsPausedResumedReplayedAndLeft) {
    // The GameWin before Replay gives the first run a kill; without it the 0/3 check below would
    // prove nothing. The replay brings the briefing back, so Play is clicked a second time before
    // the mission can be paused and left.
    const std::string out = run(std::string(kSelectLevelOne)
                                    .append("click Canvas/Gameplay/Pause\n"
                                            "text Canvas/GamePause/PauseObjective\n"
                                            "wait 1\n"
                                            "click Canvas/GamePause/Resume\n"
                                            "call GameManager GameManager GameWin\n"
                                            "click Canvas/Gameplay/Pause\n"
                                            "click Canvas/GamePause/Replay\n"
                                            "wait 1\n"
                                            "scene\n"
                                            "text Canvas/Gameplay/KillCount\n"
                                            "wait 1.5\n"
                                            "click Canvas/StartCameraUI/Briefing/Play\n"
                                            "click Canvas/Gameplay/Pause\n"
                                            "click Canvas/GamePause/Menu\n"
                                            "step 1\n"
                                            "tree Canvas/LoadingScreen\n"));
    EXPECT_NE(out.find("text Canvas/GamePause/PauseObjective Three guards walk"), std::string::npos)
        << out;
    // The replay builds the level afresh: no kill is left over from the first run.
    EXPECT_NE(out.find("scene GamePlay\ntext Canvas/Gameplay/KillCount Enemies 0/3\n"),
              std::string::npos)
        << out;
    // Read one step after Menu is clicked, while the loading screen is still up.
    EXPECT_NE(out.find("tree LoadingScreen [active]"), std::string::npos) << out;
    // Menu was clicked from the pause panel, so this catches a pause that goes on holding the game
    // clock after the mission is left.
    EXPECT_EQ(runtime->time().timeScale, 1.0f);
}

// The mission page describes a campaign mission with its layout's briefing, which the briefing
// and the pause panel show in the mission itself.
TEST_F(ScriptedMission, TheMissionPageAndTheMissionTellTheSameBriefing) {
    const std::string out =
        run("scene load Main\n"
            "wait 0.5\n"
            "pref set Sniper_CurrentGunName string \"M 107\"\n"
            "click Canvas/MainMenu/Campaign\n"
            "wait 3\n"
            "text Canvas/MissionSelection/Objective\n"
            "click Canvas/MissionSelection/Play\n"
            "wait 2\n"
            "click Canvas/StartCameraUI/Briefing/Play\n"
            "click Canvas/Gameplay/Pause\n"
            "text Canvas/GamePause/PauseObjective\n");
    // Taken from the runtime the script ran in. The script sets no level, so the page shows the
    // first mission and the first briefing is the one to expect.
    const std::vector<std::string> briefings = game::campaignBriefings(*runtime);
    ASSERT_FALSE(briefings.empty());
    // With an empty briefing, two blank labels would satisfy the comparison below.
    ASSERT_FALSE(briefings.front().empty());
    EXPECT_EQ(out, "text Canvas/MissionSelection/Objective " + briefings.front() +
                       "\ntext Canvas/GamePause/PauseObjective " + briefings.front() + "\n");
}

// Level 2 starts quiet, so nothing but the clock ends the mission.
TEST_F(ScriptedMission, TheTimeLimitRunsFromTheBriefingsCloseStopsInThePauseAndLosesTheMission) {
    // The limit is 6 s. The 3 s before Play cost nothing, so the timer still shows 0:06; 2.5 s of
    // play leave 3.5 s, shown rounded down as 0:03. The 10 s in the pause exceed what is left, so
    // a clock that kept running would already have lost the mission. After Resume, 4 s outlast the
    // remaining 3.5 s.
    const std::string out =
        run("pref set GPSeason string Dunmere\n"
            "pref set GPSeries string Primary\n"
            "pref set DunmerePrimary_Level int 2\n"
            "pref set GPTime float 6\n"
            "scene load GamePlay\n"
            "wait 3\n"
            "text Canvas/Gameplay/Timer\n"
            "click Canvas/StartCameraUI/Briefing/Play\n"
            "wait 2.5\n"
            "text Canvas/Gameplay/Timer\n"
            "click Canvas/Gameplay/Pause\n"
            "wait 10\n"
            "click Canvas/GamePause/Resume\n"
            "text Canvas/Gameplay/Timer\n"
            "wait 4\n"
            "tree Canvas/GameFail\n"
            "text Canvas/GameFail/FailReason\n");
    const std::string expected =
        "text Canvas/Gameplay/Timer Time left 0:06\n"
        "text Canvas/Gameplay/Timer Time left 0:03\n"
        "text Canvas/Gameplay/Timer Time left 0:03\n"
        "text Canvas/GameFail/FailReason Time is up\n";
    EXPECT_NE(out.find("tree GameFail [active]"), std::string::npos) << out;
    // The dump of the GameFail tree sits between the timer lines and the fail reason. It is cut
    // out here, so the rest can be compared exactly without fixing the panel's layout.
    const std::size_t tree = out.find("tree");
    const std::size_t reason = out.find("text Canvas/GameFail");
    // substr throws std::out_of_range when it starts at npos, so the test has to stop here if the
    // reason was not printed.
    ASSERT_NE(reason, std::string::npos) << out;
    EXPECT_EQ(out.substr(0, tree) + out.substr(reason), expected);
}

}  // namespace
}  // namespace app
