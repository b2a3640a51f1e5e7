#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "support/ShippedCounts.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using support::Finished;
using support::runGame;

// Every line of `text` that starts with `prefix`, in order.
std::vector<std::string> linesStarting(const std::string& text, std::string_view prefix) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(prefix)) found.push_back(line);
    }
    return found;
}

struct Replay : ::testing::TestWithParam<int> {
    support::TempFolder temp;
    const fs::path folder = temp.path();
    const std::string log = (folder / "run.log").string();

    Finished replay() { return runGame(folder, {"--headless", "--replay", log}, ""); }
};

// A recorded win of each campaign layout replays, twice, to the same outcome and the same
// hash of the whole world as the recorded run ended with.
TEST_P(Replay, ARecordedWinReplaysBitForBit) {
    const int level = GetParam();
    const Finished played = runGame(
        folder,
        {"--headless", "--autoplay", "--level", std::to_string(level), "--seed",
         std::to_string(100 + level), "--profile", (folder / "p.db").string(), "--record", log},
        "");
    ASSERT_EQ(played.exitCode, 0) << played.out;
    const auto recorded = linesStarting(played.out, "hash ");
    ASSERT_EQ(recorded.size(), 1u) << played.out;

    for (int run = 0; run < 2; ++run) {
        const Finished replayed = replay();
        EXPECT_EQ(replayed.exitCode, 0) << replayed.out;
        EXPECT_EQ(linesStarting(replayed.out, "replay outcome "),
                  std::vector<std::string>{"replay outcome win"});
        EXPECT_EQ(linesStarting(replayed.out, "hash "), recorded) << "run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, Replay,
                         ::testing::Range(1, support::levelCounts().campaignLayouts() + 1));

// A console session replays with its inputs, clicks and preference changes at the same frames:
// every hash the session printed is printed again, and the replay leaves the profile alone.
TEST_F(Replay, AConsoleSessionReplaysToTheSameHashes) {
    const std::string script =
        "step 30\n"
        "pref set GPSeason string Dunmere\n"
        "pref set \"DunmerePrimary_Level\" int 4\n"
        "scene load GamePlay\n"
        "step 90\n"
        "hash\n"
        "axis \"Mouse X\" 0.3\n"
        "key F down\n"
        "step 40\n"
        "key F up\n"
        "axis \"Mouse X\" 0\n"
        "wait 1.5\n"
        "hash\n";
    const fs::path profile = folder / "p.db";
    const Finished played = runGame(folder,
                                    {"--headless", "--seed", "9", "--profile", profile.string(),
                                     "--record", log, "--script", "-"},
                                    script);
    ASSERT_EQ(played.exitCode, 0) << played.out;
    const auto recorded = linesStarting(played.out, "hash ");
    ASSERT_EQ(recorded.size(), 2u) << played.out;
    const auto profileBefore = fs::last_write_time(profile);

    const Finished replayed = replay();

    EXPECT_EQ(replayed.exitCode, 0) << replayed.out;
    auto hashes = linesStarting(replayed.out, "hash ");
    ASSERT_EQ(hashes.size(), 3u) << replayed.out;
    EXPECT_EQ(hashes[0], recorded[0]);
    EXPECT_EQ(hashes[1], recorded[1]);
    EXPECT_EQ(hashes[2], recorded[1]) << "the replay ends where the session did";
    EXPECT_EQ(fs::last_write_time(profile), profileBefore);
}

// A log cut short says where it ended and fails; one cut after its end line replays.
TEST_F(Replay, ALogCutShortEndsWithWhereItStopped) {
    const Finished played = runGame(
        folder,
        {"--headless", "--profile", (folder / "p.db").string(), "--record", log, "--script", "-"},
        "step 30\n");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::string whole = engine::files::readAllText(log).value_or("");
    ASSERT_NE(whole.find("# end after "), std::string::npos) << whole;
    EXPECT_EQ(replay().exitCode, 0);

    std::ofstream(log) << whole.substr(0, whole.rfind("step "));
    const Finished cut = replay();
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_NE(cut.err.find("the log ended early at frame "), std::string::npos) << cut.err;
}

// The header's frame time must be one a run can have: finite, from 1 ms to 1 s.
TEST_F(Replay, AnImplausibleFrameTimeIsABadOption) {
    for (const char* frameTime : {"0.0001", "2", "inf", "nan", "-0.016"}) {
        std::ofstream(log) << "dunmere-replay 1\nseed 1\nclock 0\nframetime " << frameTime
                           << "\nstep 1\n# end after 1 frames\n";
        const Finished replayed = replay();
        EXPECT_EQ(replayed.exitCode, 2) << frameTime;
        EXPECT_NE(replayed.err.find("frametime"), std::string::npos) << replayed.err;
    }
}

// The menu road from start-up through a won mission and back, recorded, replays frame for frame
// to the same hash every time.
TEST_F(Replay, AMenuRoadRecordedFromStartUpReplays) {
    const Finished played = runGame(folder,
                                    {"--headless", "--autoplay", "--menu", "--profile",
                                     (folder / "p.db").string(), "--record", log},
                                    "");
    ASSERT_EQ(played.exitCode, 0) << played.out;
    const std::string recorded = engine::files::readAllText(log).value_or("");
    const auto end = recorded.rfind("# end after ");
    ASSERT_NE(end, std::string::npos);
    const std::string frames = recorded.substr(end + 12, recorded.find(' ', end + 12) - end - 12);
    const Finished first = replay();
    const Finished second = replay();
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(linesStarting(first.out, "replay frames "),
              std::vector<std::string>{"replay frames " + frames});
    EXPECT_EQ(linesStarting(first.out, "hash "), linesStarting(second.out, "hash "));
}

TEST_F(Replay, AFileThatIsNoInputLogIsABadOption) {
    std::ofstream(log) << "step 10\n";
    EXPECT_EQ(replay().exitCode, 2);
    EXPECT_EQ(
        runGame(folder, {"--headless", "--replay", (folder / "none.log").string()}, "").exitCode,
        2);
}

}  // namespace
