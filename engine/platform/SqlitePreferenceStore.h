#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/PreferenceMap.h"
#include "engine/platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// How a SqlitePreferenceStore reaches its file; the defaults are the game's.
struct SqliteSettings {
    // Real seconds, for the pace of the open retries; steady_clock when empty.
    std::function<double()> clock;
    double reopenSeconds = 3;
    // An SQLite VFS registered by that name (a test's file-system seam); empty: the default.
    std::string vfs;
    // "FULL" makes a returned commit survive a power cut; "NORMAL" does not (tests only).
    std::string synchronous = "FULL";
    // The pause between the last attempts, at close, to save what could not be saved yet.
    std::chrono::milliseconds quitPause{100};
};

// The player's profile in one SQLite file (WAL journal, synchronous FULL, so a commit that
// returned survives a crash or a power cut). Reads and sets go to an in-memory mirror loaded at
// open; the file follows at each frame end or transaction end (see PreferenceTransaction), or at
// once for a change made outside both.
//
// A commit that fails (full disk, I/O error, a locked file) is rolled back, so the file keeps the
// last committed state; the changes stay in memory and are retried at every later frame end and
// a few times more when the store closes. The first failure of a run of failures is logged, and
// so is the commit that works again. The WAL is checkpointed every few dozen commits, so it
// never grows far, on a full disk neither.
//
// A file that is not a database, is damaged or is some other program's database is moved aside
// to "<name>.broken-<n>" (its -wal and -shm companions with it) and a fresh profile is started in
// its place, so the old bytes are kept for recovery and progress made from then on is saved. Of
// a damaged profile, every key that can still be read is carried into the fresh one. When no
// file can be opened at all (no permission, no folder, a disk full at creation), the store works
// from memory and tries again every few seconds; once the file opens, everything changed in the
// meantime is written to it.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    using ErrorLog = std::function<void(std::string_view)>;

    using Settings = SqliteSettings;

    // Opens (creating folders and file as needed) the profile at `path`. `logError` receives the
    // error lines; without one they go to standard error.
    explicit SqlitePreferenceStore(std::filesystem::path path, ErrorLog logError = {},
                                   Settings settings = {});
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // The profile database in the user's data folder (Runtime::userDataDir). Creates nothing.
    static std::filesystem::path defaultPath(const std::filesystem::path& userDataDir);

    // False when no file could be opened and changes live in memory only.
    bool persistent() const { return db_ != nullptr; }
    // Changes made but not yet on disk: this frame's, or those of failed commits.
    std::size_t unsavedChanges() const { return pending_.size(); }
    SaveStatus saveStatus() const override;

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    using Salvage = std::map<std::string, PreferenceValue, std::less<>>;

    void open();
    int openFile();
    void retryOpen();
    int tryOpen();
    int checkOwnership();
    void carryOver(const Salvage& salvaged);
    void closeDatabase();
    int loadValues();
    int prepareStatements();
    void moveBrokenFileAside(std::string_view why);
    void checkpointNowAndThen();
    Statement prepare(const char* sql) const;

    void changed(std::string_view key, const std::optional<PreferenceValue>& value) override;
    void commitChanges() override { commit(); }
    void commit();
    bool writePending();
    bool writeOne(const std::string& key, const std::optional<PreferenceValue>& value);

    std::filesystem::path path_;
    ErrorLog logError_;
    Settings settings_;
    double nextOpenAttempt_ = 0;
    int commitsSinceCheckpoint_ = 0;
    // The latest change of each key since the last successful commit; nullopt deletes the key.
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> pending_;
    bool failing_ = false;
    // Declared before the statements so that they are finalized before it closes.
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement upsert_;
    Statement erase_;
};

}  // namespace engine
