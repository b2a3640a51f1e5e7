/*
 * Runs the game as a separate headless process that plays by itself, and judges it by its exit
 * code, its printed lines and the files it leaves. The fixture owns a temporary folder with the
 * profile inside, so runs within one test share saved progress while separate tests start fresh.
 * The last test stands apart from the fixture and takes the road through the menu twice on one
 * profile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using support::Finished;
using support::runGame;

// The parameter is the level number and is there for the TEST_P cases alone. A TEST_F on this
// fixture must not call GetParam().
struct Autoplay : ::testing::TestWithParam<int> {
    support::TempFolder temp;
    // Initialised from temp, so it has to stay declared after it.
    const fs::path folder = temp.path();

    // The seed and profile are fixed, so a second call in the same test goes on from what the
    // first one saved.
    Finished play(std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--autoplay", "--seed",
                                      "3",          "--profile",  (folder / "p.db").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runGame(folder, args, "");
    }
};

// From a fresh profile the bot wins the first layouts, and the run shows what the win wrote.
TEST_P(Autoplay, WinsTheLevelFromAFreshProfile) {
    const int level = GetParam();
    const Finished run = play({"--level", std::to_string(level)});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // For level 1 the run must print DunmerePrimary_Level 2 and DunmerePrimary_LevelComp 3.
    // Entries that end in a space leave the amount open.
    for (const std::string& expected :
         {"autoplay level " + std::to_string(level) + "\n", std::string("autoplay outcome win\n"),
          "pref DunmerePrimary_Level int " + std::to_string(level + 1) + "\n",
          "pref DunmerePrimary_LevelComp int " + std::to_string(level + 2) + "\n",
          std::string("pref total_cash int "), std::string("autoplay paid total_gold "),
          std::string("pref AdCounter int 2\n")}) {
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    }
    EXPECT_EQ(run.err.find("log error"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, Autoplay, ::testing::Values(1, 2, 3));

// The navigation mesh is built again when missing, so it is a cache: never beside the profile.
TEST_F(Autoplay, TheNavigationMeshIsKeptInTheCacheFolder) {
    const fs::path cache = folder / "cache";
    const fs::path profile = folder / "profiles" / "p.db";
    // Calls runGame directly because play() fixes the profile path and passes no environment.
    const Finished run =
        runGame(folder, {"--headless", "--autoplay", "--level", "1", "--profile", profile.string()},
                "", {"XDG_CACHE_HOME=" + cache.string()});
    // A failed run stops here, since directory_iterator throws when its folder does not exist.
    ASSERT_EQ(run.exitCode, 0) << run.out;
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(cache / "dunmere" / "navmesh")) {
        kept = kept || entry.path().extension() == ".navmesh";
    }
    EXPECT_TRUE(kept);
    EXPECT_FALSE(fs::exists(profile.parent_path() / "navmesh"));
}

TEST_F(Autoplay, TheStoredSelectionIsPlayedWhenNoLevelIsGiven) {
    // Winning level 2 stores 3 as the selection, which the next run reads from the same profile.
    ASSERT_EQ(play({"--level", "2"}).exitCode, 0);
    const Finished next = play({});
    EXPECT_EQ(next.exitCode, 0) << next.out;
    EXPECT_NE(next.out.find("autoplay level 3\n"), std::string::npos) << next.out;
}

TEST_F(Autoplay, ALevelWithoutAutoplayIsABadOption) {
    EXPECT_EQ(runGame(folder, {"--headless", "--level", "2"}, "").exitCode, 2);
    // Here --autoplay is given, so it is the level number 21 that is refused.
    EXPECT_EQ(runGame(folder, {"--headless", "--autoplay", "--level", "21"}, "").exitCode, 2);
}

}  // namespace

// Twice from a fresh profile: the first run buys and equips the gun level 1 needs, the second
// finds it equipped and plays level 2; both end with the rewards in the menu's header.
TEST(MenuAutoplay, PlaysTheRoadThroughTheMenuAndBringsTheRewardsHome) {
    support::TempFolder temp;
    const std::vector<std::string> args{
        "--headless", "--autoplay", "--menu", "--seed", "3", "--profile", (temp / "p.db").string()};
    const Finished first = runGame(temp.path(), args, "");
    EXPECT_EQ(first.exitCode, 0) << first.out;
    for (const char* expected : {"autoplay before cash 500 gold 100 xp 0 level 1 energy 10\n",
                                 "autoplay outcome win\n", "autoplay after cash 750 gold 102 "}) {
        EXPECT_NE(first.out.find(expected), std::string::npos) << expected << "\n" << first.out;
    }
    const Finished second = runGame(temp.path(), args, "");
    EXPECT_EQ(second.exitCode, 0) << second.out;
    // The second run starts where the first ended, with cash 750 and gold 102, and with energy
    // down from 10 to 9.
    EXPECT_NE(second.out.find("autoplay before cash 750 gold 102 xp 60 level 1 energy 9\n"),
              std::string::npos)
        << second.out;
}
