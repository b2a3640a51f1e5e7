/*
 * Checks when the game wants a window and how it refuses to run when it cannot have one. The first
 * test puts option lists through parseOptions and wantsWindow inside the test process; the others
 * start the real game and judge its exit code and output. Those two control the environment and
 * the game's location to force each refusal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "GameProcess.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "app/WindowProgram.h"
#include "support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Each row pairs an option list with whether a display exists. The same list can give both
// answers: no options at all wants a window with a display and none without.
TEST(WindowProgram, OnlyRunsThatPlayScenesOrTheHumanBotWithoutHeadlessWantAWindow) {
    struct Case {
        std::vector<std::string_view> args;
        bool display;
        bool wanted;
    };
    const Case cases[] = {
        {{}, true, true},
        {{}, false, false},
        {{"--script", "-"}, true, true},
        {{"--frames", "1", "--screenshot", "x.png"}, true, true},
        {{"--window", "800x600", "--fullscreen"}, false, false},
        {{"--headless"}, true, false},
        {{"--autoplay", "--level", "3"}, true, false},
        {{"--autoplay", "--human", "--level", "3"}, true, true},
        {{"--autoplay", "--human"}, false, false},
        {{"--replay", "run.log"}, true, true},
        {{"--replay", "run.log", "--headless"}, true, false},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = parseOptions(c.args);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(wantsWindow(parsed.options, c.display), c.wanted)
            << (c.args.empty() ? "(no options)" : c.args.front()) << " display " << c.display;
    }
}

// A copy of the game with no window program beside it.
TEST(WindowProgram, AMissingWindowProgramIsReportedBeforeAnythingIsOpened) {
    const support::TempFolder folder;
    const fs::path game = folder / "dunmere";
    std::error_code linkError;
    fs::create_hard_link(DUNMERE_BINARY, game, linkError);
    // A hard link cannot cross file systems, so a temporary folder on another one gets a full copy
    // instead.
    if (linkError) fs::copy_file(DUNMERE_BINARY, game);
    const fs::path profile = folder / "p.db";

    // DISPLAY is set so that the game does want a window and goes looking for the program beside
    // its own file, which here is the copy in the temporary folder.
    const support::Finished run = support::runGame(
        folder.path(), {"--profile", profile.string(), "--frames", "1"}, "", {"DISPLAY=:99"}, game);
    EXPECT_EQ(run.exitCode, kExitNoWindowProgram);
    EXPECT_NE(
        run.err.find("cannot start the window program " + (folder / "dunmere-window").string()),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("--headless runs without a window"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    // The profile was named on the command line, so its absence shows that the refusal came before
    // the store was created.
    EXPECT_FALSE(fs::exists(profile));
}

// The human-model bot plays only through a window: without a display it does not start at all.
TEST(WindowProgram, TheHumanBotRefusesToRunWithoutAWindow) {
    const support::TempFolder folder;
    // Both variables are emptied, so a display belonging to the machine running the tests cannot
    // be picked up.
    const support::Finished run = support::runGame(
        folder.path(),
        {"--profile", (folder / "p.db").string(), "--autoplay", "--human", "--level", "1"}, "",
        {"DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(run.exitCode, kExitBadOptions);
    EXPECT_NE(run.err.find("--human plays in a window, and none could be opened"),
              std::string::npos)
        << run.err;
    // No outcome line may appear, which shows that the level was not played before the refusal.
    EXPECT_EQ(run.out.find("human outcome"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace app
