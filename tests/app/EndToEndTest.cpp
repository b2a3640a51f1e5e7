/*
 * Starts the built game as a child process and judges it from outside, by its exit code, its two
 * output streams and the files it leaves. The fixture gives a test its own temporary folder, and
 * runGame feeds standard input there and collects the output, so runs within one test share a
 * profile while separate tests do not. The exit codes checked are 0 for success, 1 for a script
 * with a failed line and 2 for options the game cannot use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using support::Finished;
using support::runGame;

struct EndToEnd : ::testing::Test {
    // Must stay declared before `folder`: members are initialised in declaration order, and
    // `folder` is taken from it.
    support::TempFolder temp;
    const fs::path folder = temp.path();

    // The "-" makes the game read its script from standard input, where runGame puts `script`.
    // Since p.db has the same path on each call, a second call in one test sees the preferences
    // the first one saved.
    Finished runScript(const std::string& script) {
        return runGame(folder,
                       {"--headless", "--profile", (folder / "p.db").string(), "--script", "-"},
                       script);
    }
};

TEST_F(EndToEnd, AScriptStepsWritesPrefsAndTheProfileOutlivesTheRun) {
    Finished first = runScript(
        "step 3\n"
        "pref set total_cash int 1500\n"
        "pref set player_name string \"Ann Lee\"\n"
        "pref get total_cash\n"
        "tree\n");
    EXPECT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(first.out.find("pref total_cash int 1500\n"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\ntree StartUp [active] StartUp\n"), std::string::npos) << first.out;

    Finished second = runScript("pref get total_cash\npref get player_name\n");
    EXPECT_EQ(second.exitCode, 0) << second.out;
    // Compares the whole output, so a scripted run may print nothing here besides its two answers.
    // The name was set in quotes to keep its space and comes back without them.
    EXPECT_EQ(second.out, "pref total_cash int 1500\npref player_name string Ann Lee\n");
}

TEST_F(EndToEnd, AFailedLineMakesTheExitCodeOne) {
    Finished run = runScript("step 1\nfly away\nscene\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("error: line 2: unknown command 'fly'\nscene StartUp\n"),
              std::string::npos)
        << run.out;
}

// The menu waits for the player, so the run is bounded.
TEST_F(EndToEnd, APlainRunPassesThroughTheStartUpAndLoaderScenesToMain) {
    Finished run = runGame(
        folder, {"--headless", "--profile", (folder / "p.db").string(), "--seconds", "10"}, "");
    EXPECT_EQ(run.exitCode, 0);
    // A leading newline ties a text to the start of a line. The searches are independent, so they
    // prove that the scenes were announced, not their order.
    for (const char* expected : {"scene StartUp\nlog info: tip: ", "\nscene Loader\n",
                                 "\nscene Main\n", "\ntree Canvas [active] Canvas"}) {
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    }
}

TEST_F(EndToEnd, TheAdsOptionTurnsTheAdsServiceOff) {
    struct Case {
        const char* mode;
        const char* logged;
        const char* absent;
    };
    // Both modes use the same profile. `absent` is what tells them apart: a test run must not
    // report the service off, and an off run must not request an ad.
    for (const Case& c : {Case{"test", "Ads: interstitial test-interstitial loaded", "Ads: off"},
                          Case{"off", "Ads: off; every ad is skipped", "requested"}}) {
        Finished run = runGame(folder,
                               {"--headless", "--profile", (folder / "p.db").string(), "--seconds",
                                "3", "--ads", c.mode},
                               "");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.out.find(c.logged), std::string::npos) << c.mode << "\n" << run.out;
        EXPECT_EQ(run.out.find(c.absent), std::string::npos) << c.mode << "\n" << run.out;
    }
}

// With the catalogue alone the game warns about every other document: on standard error and in
// the log file of the state folder, never among the answers on standard output.
TEST_F(EndToEnd, WarningsGoToStandardErrorAndEveryLineToTheLogFile) {
    const fs::path data = folder / "data";
    fs::create_directories(data / "CustomData");
    fs::copy_file(fs::path(DUNMERE_DATA_DIR) / "CustomData" / "GameData.xml",
                  data / "CustomData" / "GameData.xml");
    // XDG_STATE_HOME given here goes ahead of the default that runGame adds, and the first entry
    // wins, so the log lands below `folder`/state.
    const Finished run = runGame(folder,
                                 {"--headless", "--profile", (folder / "p.db").string(), "--data",
                                  data.string(), "--frames", "30"},
                                 "", {"XDG_STATE_HOME=" + (folder / "state").string()});
    EXPECT_EQ(run.exitCode, 0);
    const std::string missing = "warning: no resource text CustomData/GunStore\n";
    EXPECT_NE(run.err.find("log " + missing), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("scene StartUp\n"), std::string::npos) << run.out;
    // An unreadable log becomes an empty string, so the searches below fail as ordinary
    // expectations.
    const std::string log =
        engine::files::readAllText(folder / "state" / "dunmere" / "dunmere.log").value_or("");
    EXPECT_NE(log.find(" " + missing), std::string::npos) << log;
    EXPECT_NE(log.find(" info: dunmere "), std::string::npos) << log;
}

TEST_F(EndToEnd, VersionAndHelpAnswerAndExitWithZero) {
    const Finished version = runGame(folder, {"--version"}, "");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with("dunmere ")) << version.out;
    EXPECT_NE(version.out.find_first_of("0123456789"), std::string::npos) << version.out;
    const Finished help = runGame(folder, {"--help"}, "");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
}

// Covers three stages of refusal: an option without its value, a scene name that does not exist
// and a script file that cannot be opened.
TEST_F(EndToEnd, BadOptionsExitWithTwo) {
    EXPECT_EQ(runGame(folder, {"--frames"}, "").exitCode, 2);
    EXPECT_EQ(
        runGame(folder,
                {"--headless", "--profile", (folder / "p.db").string(), "--scene", "Nowhere"}, "")
            .exitCode,
        2);
    EXPECT_EQ(runGame(folder,
                      {"--headless", "--profile", (folder / "p.db").string(), "--script",
                       (folder / "absent.txt").string()},
                      "")
                  .exitCode,
              2);
}

}  // namespace
