/*
 * Runs the game as a separate process twice against one folder and one loopback server, then
 * checks what it fetched and which files it left on disk. The served texts are built from the
 * shipped data files with only the version number raised. The server's request counts show what
 * was asked for, and inode numbers recorded after the first run show whether the second replaced a
 * file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const char* const kDocuments[] = {"PlayerLevels", "Tasks",       "Achievements",
                                  "Inapp",        "RifleSeries", "ShotgunSeries"};

// A file that cannot be opened gives an empty string, not an error.
std::string shipped(const std::string& name) {
    std::ifstream in(fs::path(DUNMERE_DATA_DIR) / "CustomData" / (name + ".xml"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped text as the server's next version: the same values under version 2.
std::string nextVersionOf(const std::string& name) {
    std::string text = shipped(name);
    const std::string current = "<version>1</version>";
    const auto at = text.find(current);
    // A text without this exact marker is served as shipped, so a document has to carry version 1
    // to be offered as newer.
    if (at != std::string::npos) text.replace(at, current.size(), "<version>2</version>");
    return text;
}

// Zero stands for a file that cannot be examined, which is how the test notices a missing copy.
ino_t inodeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Two starts of the game against a loopback server offering the next version of every
// document: the first fills the persistent folder, the second finds the same versions and
// rewrites nothing.
TEST(UpdatesEndToEnd, TheFirstStartDownloadsEveryDocumentAndTheSecondRewritesNothing) {
    support::TempFolder folder;
    support::LoopbackServer server;
    for (const char* name : kDocuments) {
        server.serve(std::string("/") + name + ".xml",
                     support::LoopbackServer::text(nextVersionOf(name)));
    }
    const fs::path copies = folder / "xdg/dunmere";
    // Both runs get the same profile and XDG_DATA_HOME, so the second starts from what the first
    // left behind.
    auto start = [&] {
        return support::runGame(folder.path(),
                                {"--headless", "--profile", (folder / "p.db").string(), "--updates",
                                 server.url(""), "--script", "-"},
                                "until scene Main\n",
                                {"XDG_DATA_HOME=" + (folder / "xdg").string()});
    };

    support::Finished first = start();
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(first.out.find("scene Main\n"), std::string::npos) << first.out;
    for (const char* builtIn : {"GameData", "GunStore"}) {
        EXPECT_EQ(server.hits(std::string("/") + builtIn + ".xml"), 0)
            << "the catalogue is built in";
    }
    std::map<std::string, ino_t> written;
    for (const char* name : kDocuments) {
        EXPECT_EQ(server.hits(std::string("/") + name + ".xml"), 1) << name;
        written[name] = inodeOf(copies / (std::string(name) + ".xml"));
        EXPECT_NE(written[name], 0u) << name << " was not copied";
    }

    support::Finished second = start();
    ASSERT_EQ(second.exitCode, 0) << second.out;
    for (const char* name : kDocuments) {
        // A new file written beside the old one has another inode, so an equal number means the
        // copy was not swapped for a new file.
        EXPECT_EQ(inodeOf(copies / (std::string(name) + ".xml")), written[name])
            << name << " was rewritten";
    }
}

}  // namespace
