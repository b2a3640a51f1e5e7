/*
 * Checks application settings and the opening of web addresses. Most tests inject a callable as
 * the opener, which shows what gets through the address check and how the opener's result is
 * passed back. The last one uses the default opener with a script placed first on PATH, and so
 * covers the real launch of a process. That fixture changes the environment of the whole test
 * process and restores it afterwards.
 */
#include "engine/platform/AppServices.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

TEST(AppServicesTest, SettingsHaveDefaultsAndLimits) {
    AppServices services([](const std::string&) { return true; });
    EXPECT_EQ(services.applicationIdentifier(), "com.dunmere.game");
    EXPECT_EQ(services.vSyncCount(), 1);
    services.setApplicationIdentifier("org.example.other");
    EXPECT_EQ(services.applicationIdentifier(), "org.example.other");
    services.setVSyncCount(0);
    EXPECT_EQ(services.vSyncCount(), 0);
    // Values outside 0 to 4 are clamped rather than refused: 9 becomes 4 and -1 becomes 0.
    services.setVSyncCount(9);
    EXPECT_EQ(services.vSyncCount(), 4);
    services.setVSyncCount(-1);
    EXPECT_EQ(services.vSyncCount(), 0);
}

TEST(AppServicesTest, OnlyWebAddressesReachTheOpener) {
    std::vector<std::string> opened;
    AppServices services([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme matches in either case and shell characters are allowed, but an address with no
    // host, another scheme, or a space or newline is refused.
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.dunmere.game", true},
        {"HTTP://example.com/a;b&c=$(id)|`x`", true},
        {"https://", false},
        {"", false},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nx", false},
    };
    // Collects just the accepted addresses, so the final comparison proves that they arrive
    // unaltered and in order and that refused ones never reach the opener.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(services.openUrl(c.url), c.opens) << c.url;
        if (c.opens) expected.push_back(c.url);
    }
    EXPECT_EQ(opened, expected);
}

TEST(AppServicesTest, AFailingOpenerIsReported) {
    AppServices services([](const std::string&) { return false; });
    EXPECT_FALSE(services.openUrl("https://example.com"));
}

// Puts a stand-in xdg-open first on PATH that records its arguments, one per line.
class FakeBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto script = folder_ / "xdg-open";
        // Writes the argument count, then the arguments, to a temporary name and renames it, so a
        // reader never finds a half-written record.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args.tmp\"\n"
                              << "mv \"$0.args.tmp\" \"$0.args\"\n";
        ::chmod(script.c_str(), 0700);
        // Copied into a string because setenv may invalidate the pointer from getenv.
        if (const char* path = std::getenv("PATH")) oldPath_ = path;
        ::setenv("PATH", (folder_.string() + ":" + oldPath_.value_or("")).c_str(), 1);
    }
    void TearDown() override {
        // A PATH that was unset must be unset again, not left empty.
        if (oldPath_) {
            ::setenv("PATH", oldPath_->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }

    std::optional<std::string> recordedArguments() const {
        const auto record = folder_ / "xdg-open.args";
        // The script runs in another process and may finish after openUrl returns, so this polls
        // for up to 500 * 10 ms = 5 s.
        for (int attempt = 0; attempt < 500 && !files::exists(record); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return files::readAllText(record);
    }

    // Must stay declared before folder_, which is initialised from it.
    support::TempFolder temp_;
    std::filesystem::path folder_ = temp_.path();
    std::optional<std::string> oldPath_;
};

TEST_F(FakeBrowserTest, TheAddressIsOneArgumentThatNoShellSees) {
    AppServices services;
    // A shell would expand ${IFS} to whitespace and run touch, while the address itself contains
    // no space and passes the check.
    const std::string url = "https://example.com/?a=1&b=$(touch${IFS}pwned);c|`touch${IFS}pwned`";
    ASSERT_TRUE(services.openUrl(url));
    // The leading 1 is the argument count.
    EXPECT_EQ(recordedArguments(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

}  // namespace
}  // namespace engine
