/*
 * Lets the game play hunts by itself in a headless child process and reads the result from its
 * output. One parameterised test runs for the 15 pairs of five series and levels 1 to 3, each with
 * its own folder and so its own empty profile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "GameProcess.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using support::Finished;
using support::runGame;

struct HuntAutoplay : ::testing::TestWithParam<std::tuple<const char*, int>> {};

// From a fresh profile the bot wins the first hunts of every series, shooting through the
// player's input only, within the data's times and counts.
TEST_P(HuntAutoplay, WinsTheHuntFromAFreshProfile) {
    const auto [series, level] = GetParam();
    support::TempFolder temp;
    const fs::path& folder = temp.path();
    // The fixed seed keeps the bot's run repeatable from one test run to the next. A win needs
    // both the outcome line and the stored GameStatus, and the error stream must hold no logged
    // error.
    const Finished run =
        runGame(folder,
                {"--headless", "--autoplay", "--hunt", series, "--level", std::to_string(level),
                 "--seed", "3", "--profile", (folder / "p.db").string()},
                "");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("autoplay outcome win\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("pref GameStatus string GameUp\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("log error"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(FirstHunts, HuntAutoplay,
                         ::testing::Combine(::testing::Values("Spring", "Snow", "Autumn", "Rifle",
                                                              "Shotgun"),
                                            ::testing::Values(1, 2, 3)));

}  // namespace
