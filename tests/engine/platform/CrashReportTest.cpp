/*
 * Checks that a fatal signal leaves one crash report with version, signal, scene, backtrace and
 * last log lines, and that the process still dies of that signal. The crash happens in a forked
 * child, so the test runner survives; the parent learns the outcome from the wait status and from
 * the files in a shared temporary folder. A second test compares the SIGSEGV action before and
 * after a report's lifetime.
 */
#include "engine/platform/CrashReport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/platform/LogFile.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A child process with a report installed logs a little and dies of `signal`; the parent reads
// what it left.
struct Crashed {
    int signal = 0;      // what the child died of
    std::string report;  // the one report in the folder
    int reports = 0;
};

Crashed crashChild(const fs::path& folder, int signal) {
    const pid_t child = ::fork();
    if (child == 0) {
        LogFile log(folder / "dunmere.log");
        CrashReport report(folder, "dunmere 9.8.7", log);
        report.setScene("GamePlay");
        // Sixty steps and one warning make 61 lines. A report that holds the last 50 drops the
        // first eleven, steps 0 to 10, so step 11 is its oldest.
        for (int n = 0; n < 60; ++n) log.write(LogLevel::Info, "step " + std::to_string(n));
        log.write(LogLevel::Warning, "the last line");
        ::raise(signal);
        ::_exit(0);  // not reached
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Crashed crashed;
    // Zero stands for a normal exit, so a handler that swallowed the signal fails the comparison
    // in the caller.
    crashed.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The log file lies in the same folder and must not be counted.
        if (!entry.path().filename().string().starts_with("crash-")) continue;
        ++crashed.reports;
        crashed.report = files::readAllText(entry.path()).value_or("");
        EXPECT_EQ(entry.path().extension(), ".txt");
        EXPECT_EQ(fs::status(entry.path()).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    return crashed;
}

TEST(CrashReport, AFatalSignalLeavesAReportAndStillEndsTheProcess) {
    struct Case {
        int signal;
        const char* named;
    };
    for (const Case& c : {Case{SIGSEGV, "SIGSEGV"}, Case{SIGABRT, "SIGABRT"},
                          Case{SIGFPE, "SIGFPE"}, Case{SIGBUS, "SIGBUS"}}) {
        const support::TempFolder temp;
        const Crashed crashed = crashChild(temp.path(), c.signal);
        EXPECT_EQ(crashed.signal, c.signal) << c.named;
        // Stop here without exactly one report, since the text checks below would only repeat that
        // failure.
        ASSERT_EQ(crashed.reports, 1) << c.named;
        const std::string& report = crashed.report;
        for (const std::string& expected :
             {std::string("version: dunmere 9.8.7\n"),
              "signal: " + std::to_string(c.signal) + " " + c.named,
              std::string("\nscene: GamePlay\n"), std::string("\nbacktrace ("),
              std::string("info: step 11\n"), std::string("warning: the last line\n")}) {
            EXPECT_NE(report.find(expected), std::string::npos)
                << c.named << ": " << expected << "\n"
                << report;
        }
        EXPECT_EQ(report.find("step 10\n"), std::string::npos) << "only the last 50 lines";
        EXPECT_TRUE(report.ends_with("warning: the last line\n")) << report;
    }
}

TEST(CrashReport, GoneItLeavesTheActionsItFound) {
    const support::TempFolder temp;
    // The test runner may have its own handler in place, so the earlier action is read, not
    // assumed to be the default.
    struct sigaction before {};
    ::sigaction(SIGSEGV, nullptr, &before);
    {
        LogFile log(temp / "dunmere.log");
        CrashReport report(temp.path(), "v", log);
    }
    struct sigaction action {};
    ::sigaction(SIGSEGV, nullptr, &action);
    EXPECT_EQ(action.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace engine
