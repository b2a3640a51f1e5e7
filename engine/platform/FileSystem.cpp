/*
 * Replaces whole files, reads them back, cleans up after interrupted writes, and works out the
 * folders and helper paths the game uses. A write passes through the FileCalls interface in a
 * fixed order: create, fill, copy the mode, sync, close, rename, sync the folder; the old file
 * stays in place until the new one is complete. The names writing gives its temporary files are
 * the ones the orphan clean-up looks for, so the two must change together. The user folder
 * functions only compute paths; ensureFolder creates them.
 */
#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace engine::files {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "dunmere";
constexpr std::string_view kTemporarySuffix = ".XXXXXX";
constexpr int kMaxBrokenCopies = 1000;

class PosixCalls final : public FileCalls {
public:
    int createTemporary(std::string& pattern) override {
        // mkostemp writes the chosen name into the string's own buffer, so the caller's pattern
        // becomes the real path. O_CLOEXEC keeps the descriptor out of programs the game starts.
        return ::mkostemp(pattern.data(), O_CLOEXEC);
    }
    bool writeAll(int fd, std::string_view text) override {
        // One write may take only part of the text: if 4 of 10 bytes go out, the next round sends
        // the other 6. Empty text succeeds without a call.
        while (!text.empty()) {
            const ssize_t written = ::write(fd, text.data(), text.size());
            if (written < 0 && errno == EINTR) continue;
            // Zero counts as failure too, since retrying without progress could loop forever.
            if (written <= 0) return false;
            text.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }
    // A replaced file keeps its permissions; a new one keeps mkostemp's owner-only mode.
    bool keepModeOf(const fs::path& path, int fd) override {
        struct stat old {};
        if (::stat(path.c_str(), &old) != 0) return true;
        // The mask drops the file type bits from st_mode and keeps the permission, setuid, setgid
        // and sticky bits.
        return ::fchmod(fd, old.st_mode & 07777) == 0;
    }
    bool sync(int fd) override { return ::fsync(fd) == 0; }
    bool close(int fd) override { return ::close(fd) == 0; }
    bool rename(const fs::path& from, const fs::path& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0;
    }
    void remove(const fs::path& path) override { ::unlink(path.c_str()); }
    void syncFolder(const fs::path& folder) override {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return;
        ::fsync(fd);
        ::close(fd);
    }
};

// The && chain stops at the first failure, but close runs regardless, so the descriptor does not
// leak. Its result counts because some file systems report a write error only there. The sync
// follows the mode change so that it covers both.
bool fillAndClose(FileCalls& calls, int fd, const fs::path& path, std::string_view text) {
    const bool written = calls.writeAll(fd, text) && calls.keepModeOf(path, fd) && calls.sync(fd);
    const bool closed = calls.close(fd);
    return written && closed;
}

std::optional<fs::path> absoluteDir(const char* value) {
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path dir(value);
    if (!dir.is_absolute()) return std::nullopt;
    return dir;
}

// getpwuid_r returns 0 with a null `found` when the user has no entry, hence the second check.
// pw_dir points into `buffer`, so it is copied into a path before the buffer goes.
std::optional<fs::path> accountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0) {
        return std::nullopt;
    }
    if (found == nullptr) return std::nullopt;
    return absoluteDir(found->pw_dir);
}

// "/home/a/" has an empty last part and becomes "/home/a". The root "/" also has an empty file
// name, but no relative part, which ends the loop there.
fs::path withoutTrailingSeparator(fs::path path) {
    while (path.has_relative_path() && path.filename().empty()) path = path.parent_path();
    return path;
}

// Only for an account without a home folder, where nothing better exists.
fs::path temporaryFolder() {
    std::error_code error;
    fs::path folder = fs::temp_directory_path(error);
    return error ? fs::path("/tmp") : folder;
}

// symlink_status looks at the link itself, so a dangling link still counts as taken.
bool pathIsFree(const fs::path& path) {
    std::error_code error;
    return !fs::exists(fs::symlink_status(path, error));
}

// ".<name>.ab12CD", as mkostemp fills in the pattern writeAllText gives it.
bool isTemporaryName(std::string_view name) {
    const std::size_t random = kTemporarySuffix.size() - 1;
    // The suffix has 7 characters, so `random` is 6 and the shortest match has 9: a dot, one name
    // character, a dot and six random ones, as in ".a.ab12CD".
    if (name.size() < random + 3 || name.front() != '.') return false;
    const std::string_view tail = name.substr(name.size() - random);
    return name[name.size() - random - 1] == '.' &&
           std::all_of(tail.begin(), tail.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Compares whole path parts, so "/data/game2" is not under "/data/game", as a plain string prefix
// would have it. Equal paths fail because nothing of the target is left over.
bool isStrictlyUnder(const fs::path& base, const fs::path& target) {
    const auto [baseEnd, targetRest] =
        std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    return baseEnd == base.end() && targetRest != target.end();
}

}  // namespace

bool exists(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::optional<std::string> readAllText(const fs::path& path) {
    if (!files::exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    // Inserting an empty file sets the fail bit on `content`, not on `in`; that bit is not
    // consulted, so an empty file reads as an empty string.
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(content).str();
}

FileCalls& posixCalls() {
    static PosixCalls calls;  // no state of its own
    return calls;
}

bool writeAllText(const fs::path& path, std::string_view text, FileCalls& calls) {
    if (!path.has_filename()) return false;
    // The temporary file must share the target's folder, because a rename is atomic only within
    // one file system.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // Built in steps: GCC 12 warns falsely (-Wrestrict) about "." + name at -O3.
    std::string hidden = path.filename().string();
    // "save.json" becomes ".save.json.XXXXXX".
    hidden.insert(0, 1, '.');
    hidden.append(kTemporarySuffix);
    std::string temporary = (folder / hidden).string();
    const int fd = calls.createTemporary(temporary);
    if (fd < 0) return false;
    if (!fillAndClose(calls, fd, path, text) || !calls.rename(temporary, path)) {
        calls.remove(temporary);
        return false;
    }
    // Makes the rename itself durable. Best effort: by now the new file is in place, so a
    // failure here must not be reported as a failed write.
    calls.syncFolder(folder);
    return true;
}

std::optional<fs::path> moveAside(const fs::path& path) {
    // The lowest free number is taken, so "a.json" goes to "a.json.broken-1" and the next one to
    // "a.json.broken-2". The check comes first because a rename would replace an existing file.
    // With all 1000 names taken the file stays where it is.
    for (int n = 1; n <= kMaxBrokenCopies; ++n) {
        fs::path target = path;
        target += ".broken-" + std::to_string(n);
        if (!pathIsFree(target)) continue;
        std::error_code error;
        fs::rename(path, target, error);
        if (error) return std::nullopt;
        return target;
    }
    return std::nullopt;
}

// Looks at the folder itself, not its subfolders; one that cannot be opened gives 0. A write in
// progress uses the same kind of name, so this must not run alongside one in that folder.
int removeOrphanedTemporaries(const fs::path& folder) {
    std::error_code error;
    int removed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error) || !isTemporaryName(entry.path().filename().string())) {
            continue;
        }
        if (fs::remove(entry.path(), error)) ++removed;
    }
    return removed;
}

fs::path userFolderFor(UserFolder kind, const char* xdgHome, const char* home) {
    // A usable XDG value wins and gets only the app folder appended: "/x/" gives "/x/dunmere",
    // without the ".local" or ".cache" parts used under a home folder.
    if (auto xdg = absoluteDir(xdgHome)) return withoutTrailingSeparator(*xdg) / kAppFolder;
    auto homeDir = absoluteDir(home);
    if (!homeDir) homeDir = accountHome();
    if (!homeDir) return temporaryFolder() / kAppFolder;
    const fs::path base = withoutTrailingSeparator(*homeDir);
    switch (kind) {
        case UserFolder::State:
            return base / ".local" / "state" / kAppFolder;
        case UserFolder::Cache:
            return base / ".cache" / kAppFolder;
        case UserFolder::Data:
            break;
    }
    return base / ".local" / "share" / kAppFolder;
}

fs::path userFolder(UserFolder kind) {
    const char* variable = kind == UserFolder::State   ? "XDG_STATE_HOME"
                           : kind == UserFolder::Cache ? "XDG_CACHE_HOME"
                                                       : "XDG_DATA_HOME";
    return userFolderFor(kind, std::getenv(variable), std::getenv("HOME"));
}

fs::path programFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

fs::path helperProgram(std::string_view name) {
    const fs::path folder = programFolder();
    const fs::path beside = folder / name;
    // Normalising folds the ".." away without touching the disk: "/opt/bin/../libexec/dunmere"
    // becomes "/opt/libexec/dunmere".
    const fs::path installed = (folder / DUNMERE_HELPERS_FROM_BIN / name).lexically_normal();
    return !files::exists(beside) && files::exists(installed) ? installed : beside;
}

bool ensureFolder(const fs::path& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    if (fs::is_directory(folder, error)) return true;
    // Parents first; the last part of a path ending in a separator is empty.
    const fs::path parent = withoutTrailingSeparator(folder).parent_path();
    // The recursion ends at an existing folder, at the empty parent of a one-part relative path,
    // or at the root, which is its own parent.
    if (!parent.empty() && parent != folder && !ensureFolder(parent)) return false;
    // EEXIST may mean that another process just made the folder, or that a file has the name; the
    // directory check tells them apart.
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) {
        return fs::is_directory(folder, error);
    }
    return false;
}

bool staysInside(const fs::path& folder, std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    const fs::path relative(name);
    if (relative.has_root_path()) return false;
    // Any ".." part is refused, even in "a/../b", which would stay inside.
    if (std::find(relative.begin(), relative.end(), fs::path("..")) != relative.end()) {
        return false;
    }
    std::error_code error;
    const fs::path base = withoutTrailingSeparator(fs::weakly_canonical(folder, error));
    if (error) return false;
    // Resolves symbolic links in the part of the path that exists, so a link leading out shows up
    // in the comparison. A name of "." resolves to the folder itself and is refused.
    const fs::path target =
        withoutTrailingSeparator(fs::weakly_canonical(folder / relative, error));
    if (error) return false;
    return isStrictlyUnder(base, target);
}

}  // namespace engine::files
