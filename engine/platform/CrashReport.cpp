#include "engine/platform/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>

#include "engine/platform/FileSystem.h"
#include "engine/platform/LogFile.h"

namespace engine {

namespace {

constexpr std::array<int, 4> kSignals = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS};
constexpr int kMaxFrames = 64;
// Room for the handler when the stack itself overflowed.
constexpr std::size_t kSignalStackBytes = std::size_t{64} * 1024;

// The report the handler writes; a signal handler has no other way to reach it.
std::atomic<const CrashReport*> installed{
    nullptr};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

template <std::size_t N>
void copyCut(std::array<char, N>& to, std::string_view from) {
    const std::size_t size = std::min(from.size(), N - 1);
    std::memcpy(to.data(), from.data(), size);
    to[size] = '\0';
}

// The helpers below are all the handler calls: write(2), open(2), close(2), nothing that locks
// or allocates.
void put(int fd, const char* text) {
    std::size_t size = std::strlen(text);
    while (size > 0) {
        const ssize_t written = ::write(fd, text, size);
        if (written <= 0) return;
        text += written;
        size -= static_cast<std::size_t>(written);
    }
}

// Appends the decimal digits of `value` at `out`; returns the end.
char* appendNumber(char* out, unsigned long value) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0) *out++ = digits[--count];
    return out;
}

void putNumber(int fd, unsigned long value) {
    char text[24];
    *appendNumber(text, value) = '\0';
    put(fd, text);
}

const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV (invalid memory access)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        case SIGFPE:
            return "SIGFPE (arithmetic error)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        default:
            return "a fatal signal";
    }
}

void onFatalSignal(int signal) {
    if (const CrashReport* report = installed.load()) report->write(signal);
    // The action was reset on entry (SA_RESETHAND): raised again, the signal is delivered once
    // the handler returns and ends the process as it would have without us.
    ::raise(signal);
}

}  // namespace

CrashReport::CrashReport(const std::filesystem::path& folder, std::string_view version,
                         const LogFile& log)
    : log_(log), signalStack_(std::make_unique<char[]>(kSignalStackBytes)) {
    files::ensureFolder(folder);
    copyCut(folder_, folder.string());
    copyCut(version_, version);
    // backtrace() loads its unwinder on the first call, which allocates: not in the handler.
    void* frames[1];
    ::backtrace(frames, 1);
    stack_t stack{};
    stack.ss_sp = signalStack_.get();
    stack.ss_size = kSignalStackBytes;
    ::sigaltstack(&stack, nullptr);
    installed.store(this);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    ::sigemptyset(&action.sa_mask);
    for (std::size_t n = 0; n < previous_.size(); ++n) {
        ::sigaction(kSignals[n], &action, &previous_[n]);
    }
}

CrashReport::~CrashReport() {
    for (std::size_t n = 0; n < previous_.size(); ++n) {
        ::sigaction(kSignals[n], &previous_[n], nullptr);
    }
    installed.store(nullptr);
    stack_t stack{};
    stack.ss_flags = SS_DISABLE;
    ::sigaltstack(&stack, nullptr);
}

void CrashReport::setScene(std::string_view name) {
    copyCut(scene_, name);
}

void CrashReport::write(int signal) const {
    char path[kPathBytes + 64];
    char* end = path;
    const std::size_t folderSize = std::strlen(folder_.data());
    std::memcpy(end, folder_.data(), folderSize);
    end += folderSize;
    for (const char* part = "/crash-"; *part;) *end++ = *part++;
    end = appendNumber(end, static_cast<unsigned long>(std::time(nullptr)));
    *end++ = '-';
    end = appendNumber(end, static_cast<unsigned long>(::getpid()));
    for (const char* part = ".txt"; *part;) *end++ = *part++;
    *end = '\0';

    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        put(fd, "dunmere crashed\nversion: ");
        put(fd, version_.data());
        put(fd, "\nsignal: ");
        putNumber(fd, static_cast<unsigned long>(signal));
        put(fd, " ");
        put(fd, signalName(signal));
        put(fd, "\nscene: ");
        put(fd, scene_[0] ? scene_.data() : "(none)");
        put(fd, "\n\nbacktrace (addr2line -Cfe PROGRAM +OFFSET names a frame):\n");
        void* frames[kMaxFrames];
        ::backtrace_symbols_fd(frames, ::backtrace(frames, kMaxFrames), fd);
        put(fd, "\nlast log lines:\n");
        log_.writeRecent(fd);
        ::close(fd);
    }
    put(STDERR_FILENO, "dunmere: crashed with ");
    put(STDERR_FILENO, signalName(signal));
    put(STDERR_FILENO, fd >= 0 ? "; report in " : "; no report could be written to ");
    put(STDERR_FILENO, fd >= 0 ? path : folder_.data());
    put(STDERR_FILENO, "\n");
}

}  // namespace engine
