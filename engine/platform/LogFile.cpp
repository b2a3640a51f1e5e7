/*
 * Formats each log line once in a reused buffer, copies it into a ring of fixed slots, then
 * appends it to the file. The ring is filled first, so a line is kept there even when no
 * descriptor is open. The file's size is counted in memory and checked before each append, which
 * may first shift the numbered files and reopen the path.
 */
#include "engine/platform/LogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>

#include "engine/platform/FileSystem.h"

namespace engine {

namespace {

std::filesystem::path numbered(const std::filesystem::path& path, int n) {
    std::filesystem::path kept = path;
    kept += "." + std::to_string(n);
    return kept;
}

void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

constexpr std::size_t kHeadBytes = 40;

// "2027-01-02 13:45:07 warning: " in `out`, which holds kHeadBytes; returns the length.
std::size_t formatHead(char* out, LogLevel level) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // The stamp is 20 characters; the 21st byte is the terminator, which the level name then
    // overwrites.
    std::size_t size = std::strftime(out, 21, "%Y-%m-%d %H:%M:%S ", &local);
    const std::string_view name = logLevelName(level);
    std::memcpy(out + size, name.data(), name.size());
    size += name.size();
    out[size++] = ':';
    out[size++] = ' ';
    return size;
}

}  // namespace

LogFile::LogFile(std::filesystem::path path, std::uintmax_t rotateBytes)
    : path_(std::move(path)), rotateBytes_(rotateBytes) {
    if (path_.has_parent_path()) files::ensureFolder(path_.parent_path());
    open();
}

LogFile::~LogFile() {
    if (fd_ >= 0) ::close(fd_);
}

void LogFile::open() {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path_, error);
    // Appending continues an existing file, so the bytes already there count towards the rotation
    // limit.
    size_ = error ? 0 : size;
}

void LogFile::rotate() {
    ::close(fd_);
    std::error_code ignored;
    // Highest number first, or .1 would replace .2 before .2 had moved to .3.
    for (int n = kKeptFiles - 1; n >= 1; --n) {
        std::filesystem::rename(numbered(path_, n), numbered(path_, n + 1), ignored);
    }
    std::filesystem::rename(path_, numbered(path_, 1), ignored);
    open();
}

void LogFile::write(LogLevel level, std::string_view text) {
    std::string& line = line_;
    line.resize(kHeadBytes);
    line.resize(formatHead(line.data(), level));
    line.append(text).push_back('\n');

    Recent& slot = recent_[written_.load(std::memory_order_relaxed) % kRecentLines];
    slot.size = std::min(line.size(), kLineBytes);
    std::memcpy(slot.text.data(), line.data(), slot.size);
    slot.text[slot.size - 1] = '\n';
    // Counted only once the slot is filled; the release pairs with the acquire in writeRecent().
    written_.fetch_add(1, std::memory_order_release);

    if (fd_ < 0) return;
    // An empty file is not rotated, even for a line over the limit. With a limit of 1000, size 950
    // and a 60-byte line rotate first.
    if (size_ > 0 && size_ + line.size() > rotateBytes_) rotate();
    if (fd_ < 0) return;
    writeAll(fd_, line.data(), line.size());
    size_ += line.size();
}

void LogFile::writeRecent(int fd) const {
    const std::size_t written = written_.load(std::memory_order_acquire);
    // After 53 lines this is 3: slots 3 to 49 are written, then 0 to 2.
    const std::size_t first = written > kRecentLines ? written - kRecentLines : 0;
    for (std::size_t n = first; n < written; ++n) {
        const Recent& slot = recent_[n % kRecentLines];
        writeAll(fd, slot.text.data(), slot.size);
    }
}

}  // namespace engine
