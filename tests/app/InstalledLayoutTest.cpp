/*
 * Tests how the game finds its data and its window program when it is started from an installed
 * folder tree. The fixture places the binary in usr/bin of a temporary folder, and the tests fill
 * the share and libexec folders beside it as they need. The results are read from the exit code,
 * the error text and the output of a small shell script in the window program's place.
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

// A copy of the game in <prefix>/bin, laid out as `cmake --install` lays it out.
struct InstalledLayout : ::testing::Test {
    support::TempFolder temp;
    const fs::path prefix = temp / "usr";
    const fs::path game = prefix / "bin" / "dunmere";
    const fs::path data = prefix / "share" / "dunmere";

    InstalledLayout() {
        fs::create_directories(game.parent_path());
        std::error_code linkError;
        // A hard link is a full directory entry, so the program really sits in this bin folder,
        // whereas a symbolic link could be resolved back to the build tree. Links cannot cross
        // file systems; the error_code form reports that without throwing, and a copy is made
        // instead.
        fs::create_hard_link(DUNMERE_BINARY, game, linkError);
        if (linkError) fs::copy_file(DUNMERE_BINARY, game);
    }

    Finished run(std::vector<std::string> args, std::vector<std::string> env = {}) {
        return runGame(temp.path(), std::move(args), "", std::move(env), game);
    }
};

TEST_F(InstalledLayout, DataThatCannotBeUsedIsAnErrorNamingTheFolder) {
    temp.write("empty/readme.txt", "not the game's data");
    struct Case {
        fs::path folder;
        const char* problem;
    };
    // `absent` is never created, while `empty` exists through its readme.txt. The problems begin
    // with a space because they are appended directly to the folder's path.
    const Case cases[] = {
        {temp / "absent", " does not exist"},
        {temp / "empty", " has no readable CustomData/GameData.xml"},
    };
    for (const Case& c : cases) {
        const Finished finished = run({"--headless", "--frames", "1", "--data", c.folder.string()});
        EXPECT_EQ(finished.exitCode, 2) << c.folder;
        EXPECT_NE(finished.err.find("data folder " + c.folder.string() + c.problem),
                  std::string::npos)
            << finished.err;
        EXPECT_TRUE(finished.out.empty()) << finished.out;
    }
}

// The installed data comes before the build tree's: here it lacks the catalogue, and says so.
TEST_F(InstalledLayout, TheDataBesideTheProgramComesBeforeTheBuildTrees) {
    temp.write("usr/share/dunmere/CustomData/Other.xml", "<a/>");
    // A fall-back to the build tree's data would hide the missing catalogue, so the error also
    // shows that an unusable installed folder is not skipped.
    const Finished finished = run({"--headless", "--frames", "1"});
    EXPECT_EQ(finished.exitCode, 2);
    EXPECT_NE(finished.err.find("data folder " + data.string() + " has no readable"),
              std::string::npos)
        << finished.err;
}

// The window program is found among the installed helpers and told the data folder found here.
TEST_F(InstalledLayout, TheWindowProgramIsFoundInLibexecAndToldTheDataFolder) {
    // The parent must exist before the link is made, but `data` itself must not.
    fs::create_directories(data.parent_path());
    fs::create_directory_symlink(DUNMERE_DATA_DIR, data);
    temp.write("usr/libexec/dunmere/dunmere-window", "#!/bin/sh\necho \"window $*\"\n");
    // A written file is not executable by default, and the game has to start this one.
    fs::permissions(prefix / "libexec" / "dunmere" / "dunmere-window", fs::perms::owner_all);
    const Finished finished = run({"--frames", "1"}, {"DISPLAY=:99"});
    EXPECT_EQ(finished.exitCode, 0) << finished.err;
    // The script echoes its arguments, so this checks their order too, and that the folder is
    // passed as the link's path and not as its target.
    EXPECT_EQ(finished.out, "window --frames 1 --data " + data.string() + "\n");
}

}  // namespace
