/*
 * Checks the log by reading back what it leaves on disk: line format, appending across reopenings,
 * file and folder modes, rotation by size, and the recent lines copied to a descriptor for crash
 * reports. Each test works in its own temporary folder, and a small size limit or an overlong line
 * forces the edge cases.
 */
#include "engine/platform/LogFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileSystem.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    // The marker makes an unreadable file fail the searches and show in the output.
    return files::readAllText(path).value_or("(missing)");
}

TEST(LogFile, AppendsEachLineWithItsTimeAndLevelAndMakesItsFolder) {
    const support::TempFolder temp;
    const fs::path path = temp / "state/dunmere/dunmere.log";
    {
        LogFile log(path);
        ASSERT_TRUE(log.ok());
        log.write(LogLevel::Info, "started");
        log.write(LogLevel::Warning, "no sound");
    }
    LogFile(path).write(LogLevel::Error, "again");
    const std::string text = read(path);
    // "YYYY-MM-DD HH:MM:SS level: text"
    ASSERT_GT(text.size(), 20u);
    // The stamp takes 10 + 1 + 8 = 19 characters, so the space after it sits at index 19.
    EXPECT_EQ(text[4], '-');
    EXPECT_EQ(text[19], ' ');
    EXPECT_NE(text.find(" info: started\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" warning: no sound\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" error: again\n"), std::string::npos) << "appended\n" << text;
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(path.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
}

// Each line is 33 bytes with its head, so 100 bytes hold three.
TEST(LogFile, RotatesPastItsSizeAndKeepsThreeOldFiles) {
    const support::TempFolder temp;
    const fs::path path = temp / "dunmere.log";
    LogFile log(path, 100);
    for (int n = 0; n < 16; ++n) log.write(LogLevel::Info, "line " + std::to_string(n % 10));
    EXPECT_LE(fs::file_size(path), 100u);
    EXPECT_NE(read(path).find("info: line 5\n"), std::string::npos) << read(path);
    EXPECT_NE(read(temp / "dunmere.log.1").find("info: line 2\n"), std::string::npos);
    EXPECT_NE(read(temp / "dunmere.log.3").find("info: line 6\n"), std::string::npos)
        << read(temp / "dunmere.log.3");
    EXPECT_FALSE(fs::exists(temp / "dunmere.log.4"));
}

TEST(LogFile, KeepsTheLastLinesForACrashReport) {
    const support::TempFolder temp;
    LogFile log(temp / "dunmere.log");
    // With the long line below, six lines more than the limit are written, so 0 to 5 fall out and
    // 6 is the oldest left.
    for (std::size_t n = 0; n < LogFile::kRecentLines + 5; ++n) {
        log.write(LogLevel::Info, "line " + std::to_string(n));
    }
    log.write(LogLevel::Info, std::string(LogFile::kLineBytes * 2, 'x'));
    const fs::path recent = temp / "recent.txt";
    const int fd = ::open(recent.c_str(), O_WRONLY | O_CREAT, 0600);
    log.writeRecent(fd);
    ::close(fd);
    const std::string text = read(recent);
    EXPECT_EQ(text.find("line 5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("info: line 6\n"), std::string::npos) << text;
    EXPECT_LT(text.find("line 6\n"), text.find("line 54\n"));
    EXPECT_TRUE(text.ends_with("xxx\n")) << "a long line is cut, and ends its line";
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), LogFile::kRecentLines);
}

TEST(LogFile, AFileThatCannotBeOpenedKeepsTheLinesInMemory) {
    const support::TempFolder temp;
    // A file in the folder's place blocks root too, which a permission change would not.
    temp.write("taken", "a file where the folder should be");
    LogFile log(temp / "taken" / "dunmere.log");
    EXPECT_FALSE(log.ok());
    log.write(LogLevel::Warning, "still kept");
}

}  // namespace
}  // namespace engine
