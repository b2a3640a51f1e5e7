#pragma once

#include <signal.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

class LogFile;

// While it lives, a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGBUS) writes a short report to
// "<folder>/crash-<seconds since 1970>-<pid>.txt" before the process dies of it: the version,
// the signal, a backtrace, the scene and the log's recent lines, and says on standard error
// where it is. The handler only writes that file, from buffers filled beforehand and with
// async-signal-safe calls (no allocation, no lock), so it leaves the profile's committed state
// as it was; then the signal takes its default course (the exit status and a core dump stay).
// One report is installed at a time: the handler reaches it through the one process-wide
// pointer a signal handler can have. Destroying it restores the actions it found (the default
// ones, or a sanitizer's).
class CrashReport {
public:
    static constexpr std::size_t kTextBytes = 256;
    static constexpr std::size_t kPathBytes = 4096;

    CrashReport(const std::filesystem::path& folder, std::string_view version, const LogFile& log);
    ~CrashReport();
    CrashReport(const CrashReport&) = delete;
    CrashReport& operator=(const CrashReport&) = delete;

    // The scene the report names; a longer name is cut.
    void setScene(std::string_view name);

    // For the handler only.
    void write(int signal) const;

private:
    using Text = std::array<char, kTextBytes>;

    std::array<char, kPathBytes> folder_{};
    Text version_{};
    Text scene_{};
    const LogFile& log_;
    std::unique_ptr<char[]> signalStack_;
    std::array<struct sigaction, 4> previous_{};
};

}  // namespace engine
