/*
 * Checks the file helpers against a real temporary folder: whole-file writes that replace the old
 * text or leave it alone, reads, the test for names that stay inside a folder, and the lookup and
 * making of user folders. The fixture gives each test its own folder, and its directory listing
 * exposes leftover temporary files. The one test that changes an environment variable restores it
 * before checking the result.
 */
#include "engine/platform/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
protected:
    // A test may leave the folder read-only; it can be removed only once it is writable again.
    void TearDown() override {
        // The error code overload keeps a failure here from throwing. The members, temp_ among
        // them, are destroyed after this returns.
        std::error_code error;
        fs::permissions(folder_, fs::perms::owner_all, error);
    }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // Declared before folder_, whose initializer calls path() on it.
    support::TempFolder temp_;
    fs::path folder_ = temp_.path();
};

TEST_F(FileSystemTest, WriteReplacesTheOldTextAndLeavesNoTemporaryFile) {
    const fs::path file = folder_ / "Tasks.xml";
    ASSERT_TRUE(files::writeAllText(file, "old"));
    // The explicit length of 8 (3 + 1 + 4) keeps the zero byte, where a plain literal would stop
    // after "new".
    ASSERT_TRUE(files::writeAllText(file, std::string("new\0text", 8)));
    EXPECT_EQ(files::readAllText(file), std::string("new\0text", 8));
    EXPECT_EQ(entries(), std::vector<std::string>{"Tasks.xml"});
}

TEST_F(FileSystemTest, ReplacedFileKeepsItsPermissions) {
    const fs::path file = folder_ / "a.xml";
    ASSERT_TRUE(files::writeAllText(file, "old"));
    // Mode 0640 differs from both 0600 and the common 0644, so a replacement that took on a
    // default mode would show.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(files::writeAllText(file, "new"));
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileSystemTest, WriteIntoAMissingFolderFails) {
    const fs::path file = folder_ / "missing" / "a.xml";
    EXPECT_FALSE(files::writeAllText(file, "text"));
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(FileSystemTest, FailedWriteKeepsWhatWasThere) {
    // A folder in the file's place makes the rename fail after the temporary file was written.
    const fs::path target = folder_ / "a.xml";
    fs::create_directory(target);
    // The file inside keeps the folder from being empty and proves afterwards that its contents
    // were untouched.
    std::ofstream(target / "inner") << "kept";
    EXPECT_FALSE(files::writeAllText(target, "text"));
    EXPECT_EQ(files::readAllText(target / "inner"), "kept");
    EXPECT_EQ(entries(), std::vector<std::string>{"a.xml"});
}

TEST_F(FileSystemTest, WriteIntoAReadOnlyFolderFailsAndKeepsTheOldText) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const fs::path file = folder_ / "a.xml";
    ASSERT_TRUE(files::writeAllText(file, "old"));
    // Without write permission no entry can be created or renamed here, yet the folder can still
    // be listed and the old file read.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(files::writeAllText(file, "new"));
    EXPECT_EQ(files::readAllText(file), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"a.xml"});
}

TEST_F(FileSystemTest, ExistsAndReadAreForRegularFilesOnly) {
    const fs::path file = folder_ / "a.xml";
    EXPECT_FALSE(files::exists(file));
    // An absent file gives an empty optional, which differs from the empty string an empty file
    // gives below.
    EXPECT_FALSE(files::readAllText(file));
    ASSERT_TRUE(files::writeAllText(file, ""));
    EXPECT_TRUE(files::exists(file));
    EXPECT_EQ(files::readAllText(file), "");
    EXPECT_FALSE(files::exists(folder_));
    EXPECT_FALSE(files::readAllText(folder_));
}

TEST_F(FileSystemTest, StaysInsideAcceptsOnlyNamesWithinTheFolder) {
    fs::create_directory(folder_ / "sub");
    // The name out/passwd looks inside by its spelling; only following this link shows that it
    // leads elsewhere.
    fs::create_directory_symlink("/etc", folder_ / "out");
    struct Case {
        const char* name;
        bool inside;
    };
    // CustomData does not exist, so a name may be accepted before its folder is made. The name
    // sub/../a.xml is refused although it would land back inside.
    const Case cases[] = {
        {"a.xml", true},
        {"sub/a.xml", true},
        {"CustomData/Tasks.xml", true},
        {"../a.xml", false},
        {"/etc/passwd", false},
        {"sub/../../x", false},
        {"sub/../a.xml", false},
        {"", false},
        {".", false},
        {"out/passwd", false},
        {"..", false},
    };
    for (const Case& c : cases) EXPECT_EQ(files::staysInside(folder_, c.name), c.inside) << c.name;
    // The length is passed by hand because the table's C strings would end at the zero byte.
    EXPECT_FALSE(files::staysInside(folder_, std::string_view("a\0b", 3)));
}

TEST(UserFolderTest, FollowsTheXdgRules) {
    using enum files::UserFolder;
    struct Case {
        files::UserFolder kind;
        const char* xdgHome;
        const char* home;
        const char* expected;
    };
    // An empty or relative XDG value counts as unset and falls back to the home folder; a trailing
    // slash does not double the separator.
    const Case cases[] = {
        {Data, "/data", "/home/u", "/data/dunmere"},
        {Data, "/data/", "/home/u", "/data/dunmere"},
        {Data, nullptr, "/home/u", "/home/u/.local/share/dunmere"},
        {Data, "", "/home/u", "/home/u/.local/share/dunmere"},
        {Data, "relative", "/home/u", "/home/u/.local/share/dunmere"},
        {State, nullptr, "/home/u/", "/home/u/.local/state/dunmere"},
        {State, "/state", "/home/u", "/state/dunmere"},
        {Cache, nullptr, "/home/u", "/home/u/.cache/dunmere"},
        {Cache, "relative", "/home/u", "/home/u/.cache/dunmere"},
        {Cache, "/c", "/home/u", "/c/dunmere"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files::userFolderFor(c.kind, c.xdgHome, c.home), fs::path(c.expected))
            << c.expected;
    }
    // With neither variable given there must still be an absolute path, not one relative to the
    // working directory.
    EXPECT_TRUE(files::userFolderFor(Data, nullptr, nullptr).is_absolute());
}

TEST_F(FileSystemTest, TheUserDataFolderFollowsTheEnvironmentAndIsMadeOnRequest) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::optional<std::string> previous =
        old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    const fs::path path = files::userDataFolder();
    if (previous) {
        ::setenv("XDG_DATA_HOME", previous->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(path, folder_ / "dunmere");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(files::ensureFolder(path));
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(FileSystemTest, FoldersTheGameMakesAreItsOwnersOnly) {
    const fs::path deep = folder_ / "a" / "b" / "c/";
    ASSERT_TRUE(files::ensureFolder(deep));
    for (const fs::path& made : {folder_ / "a", folder_ / "a" / "b", folder_ / "a" / "b" / "c"}) {
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    }
    EXPECT_TRUE(files::ensureFolder(deep)) << "a folder already there is fine";
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_TRUE(files::ensureFolder(folder_));
    EXPECT_EQ(fs::status(folder_).permissions() & fs::perms::group_read, fs::perms::group_read)
        << "a folder already there keeps its mode";
    // A regular file in the middle of the path cannot serve as a folder.
    files::writeAllText(folder_ / "file", "x");
    EXPECT_FALSE(files::ensureFolder(folder_ / "file" / "below"));
}

}  // namespace
}  // namespace engine
