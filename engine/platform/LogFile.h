#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// The log of a run on disk: each line with its local time and level, appended to `path` as it
// is written, so nothing is lost when the game dies. When the file has grown past
// `rotateBytes` it becomes "<path>.1" (the older ones moving up to ".3"; the oldest is dropped)
// and a fresh file is begun. The last kRecentLines lines are also kept formatted in fixed
// buffers, where a crash report reads them without allocating (engine/platform/CrashReport.h).
class LogFile {
public:
    static constexpr std::uintmax_t kRotateBytes = std::uintmax_t{1024} * 1024;
    static constexpr int kKeptFiles = 3;
    static constexpr std::size_t kRecentLines = 50;
    static constexpr std::size_t kLineBytes = 240;  // a longer line is cut in the recent ones

    // Opens (appends to) the file, creating its folder; ok() is false when that failed, and
    // the lines are then only kept in memory.
    explicit LogFile(std::filesystem::path path, std::uintmax_t rotateBytes = kRotateBytes);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool ok() const { return fd_ >= 0; }
    const std::filesystem::path& path() const { return path_; }
    void write(LogLevel level, std::string_view text);

    // Async-signal-safe: writes the recent lines, oldest first, to the descriptor `fd`.
    void writeRecent(int fd) const;

private:
    struct Recent {
        std::array<char, kLineBytes> text;
        std::size_t size;
    };
    void open();
    void rotate();

    std::filesystem::path path_;
    std::uintmax_t rotateBytes_;
    std::uintmax_t size_ = 0;
    int fd_ = -1;
    std::string line_;  // reused: a line written per shot allocates nothing
    std::array<Recent, kRecentLines> recent_{};
    // Lines written so far; the slot of line n is n % kRecentLines. A signal handler reads it.
    std::atomic<std::size_t> written_{0};
};

}  // namespace engine
