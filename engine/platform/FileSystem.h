#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole-file access for the data documents and their persistent copies. None of these throw.
namespace engine::files {

// True for an existing regular file (or a link to one); false for folders.
bool exists(const std::filesystem::path& path);

// The whole content, or nullopt when the path is not a readable regular file.
std::optional<std::string> readAllText(const std::filesystem::path& path);

// The system calls writeAllText makes, so that a test can put a disk of its own beneath it (one
// that loses what was not synced when the power goes). posixCalls() is the real one.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    // mkostemp: fills in the XXXXXX of `pattern`; a descriptor, or -1.
    virtual int createTemporary(std::string& pattern) = 0;
    virtual bool writeAll(int fd, std::string_view text) = 0;
    // Gives `fd` the permissions of the file at `path`, when there is one.
    virtual bool keepModeOf(const std::filesystem::path& path, int fd) = 0;
    virtual bool sync(int fd) = 0;
    virtual bool close(int fd) = 0;
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual void remove(const std::filesystem::path& path) = 0;
    virtual void syncFolder(const std::filesystem::path& folder) = 0;
};
FileCalls& posixCalls();

// Replaces the file atomically: the text goes to a temporary file in the same folder, which is
// flushed to disk and renamed over the old file, and then the folder is flushed, so a crash or
// power cut leaves either the old file or the new one. An existing file keeps its permissions; a
// new one is readable by its owner only. Returns false, leaving the old file and no temporary
// file behind, when any step up to the rename fails (a missing or read-only folder, a full disk).
// The folder does not get created.
bool writeAllText(const std::filesystem::path& path, std::string_view text,
                  FileCalls& calls = posixCalls());

// Renames `path` to the first free "<path>.broken-<n>" (n from 1), keeping a damaged file's bytes
// for recovery while its name becomes free for a good one. The new path, or nullopt when the
// file could not be moved.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path);

// Removes the temporary files writeAllText leaves in `folder` when the process dies between
// creating and renaming one (".<name>.XXXXXX"). Returns how many were removed.
int removeOrphanedTemporaries(const std::filesystem::path& folder);

// The game's folders in the user's home, by the XDG rules; none is created here. Each path
// carries no trailing separator, so callers append names that begin with one.
enum class UserFolder {
    Data,   // $XDG_DATA_HOME/dunmere, else ~/.local/share/dunmere: the profile, downloaded data
    State,  // $XDG_STATE_HOME/dunmere, else ~/.local/state/dunmere: the log, crash reports
    Cache,  // $XDG_CACHE_HOME/dunmere, else ~/.cache/dunmere: what can be built again
};
// The only readers of these variables: the game takes its data folder from Runtime::userDataDir.
std::filesystem::path userFolder(UserFolder kind);
inline std::filesystem::path userDataFolder() {
    return userFolder(UserFolder::Data);
}

// The folder userFolder(kind) names for these variable values (null when unset): `xdgHome` is
// the kind's XDG variable. Relative values are ignored, as the XDG rules ask; without a usable
// HOME the account's home folder from the user database serves.
std::filesystem::path userFolderFor(UserFolder kind, const char* xdgHome, const char* home);

// Creates `folder` and its missing parents, each one it creates readable by its owner only
// (mode 0700: the profile, logs and caches are nobody else's business); folders already there
// keep their mode. False when that fails. Every folder the game writes is made through here.
bool ensureFolder(const std::filesystem::path& folder);

// True when `name` is a relative path that names something strictly inside `folder`: not empty,
// not absolute, no ".." part, and no symbolic link on the way that leads out of the folder.
bool staysInside(const std::filesystem::path& folder, std::string_view name);

// The helper program `name` (dunmere-window, dunmere-fetch): beside the running program (a build
// tree) or else in the helpers' folder of an installed game, DUNMERE_HELPERS_FROM_BIN from the
// program's folder ("../libexec/dunmere"). When neither exists, the first, for a message to name.
std::filesystem::path helperProgram(std::string_view name);

// The folder of the running program, from /proc/self/exe; empty when that cannot be read.
std::filesystem::path programFolder();

}  // namespace engine::files
