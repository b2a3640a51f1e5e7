#include "engine/platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <iostream>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/platform/FileSystem.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Long enough to ride out another process's commit, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMs = 250;
// Commits between two checkpoints that truncate the WAL; each commit adds a page or two.
constexpr int kCommitsPerCheckpoint = 64;
// Attempts at quit for changes that could not be saved yet, and the pause between them.
constexpr int kQuitAttempts = 3;
// "DNMR": marks the file as this game's profile.
constexpr int kApplicationId = 0x444E4D52;
// Not an SQLite code: a database that belongs to some other program.
constexpr int kForeignFile = 0x10000;

enum class StoredType { Int = 0, Float = 1, String = 2 };

constexpr const char* kSchema =
    "PRAGMA journal_mode = WAL;"
    "PRAGMA journal_size_limit = 1048576;"
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA application_id = 1145982290;";
static_assert(kApplicationId == 1145982290);

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void writeToStandardError(std::string_view line) {
    std::cerr << "error: " << line << '\n';
}

bool isBrokenFile(int code) {
    const int primary = code & 0xff;
    return code != kForeignFile && (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT);
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// One step of a statement that returns no rows; leaves it ready (and unbound) for the next use.
bool stepOnce(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void bindValue(sqlite3_stmt* statement, const PreferenceValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::Int));
        sqlite3_bind_int(statement, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::Float));
        sqlite3_bind_double(statement, 3, *real);
    } else {
        sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::String));
        bindText(statement, 3, std::get<std::string>(value));
    }
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// SQLite keeps a NaN as NULL, so a NULL float reads back as one.
float columnFloat(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(sqlite3_column_double(statement, column));
}

std::optional<PreferenceValue> readValue(sqlite3_stmt* statement) {
    switch (static_cast<StoredType>(sqlite3_column_int(statement, 1))) {
        case StoredType::Int:
            return PreferenceValue(sqlite3_column_int(statement, 2));
        case StoredType::Float:
            return PreferenceValue(columnFloat(statement, 2));
        case StoredType::String:
            return PreferenceValue(columnText(statement, 2));
    }
    return std::nullopt;
}

// What can still be read of a damaged profile: its rows in key order up to the first damaged
// page, and the same from the other end, so one bad page costs only the keys it held.
std::map<std::string, PreferenceValue, std::less<>> salvageFrom(const fs::path& path) {
    std::map<std::string, PreferenceValue, std::less<>> found;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        for (const char* sql : {"SELECT key, type, value FROM preferences ORDER BY key",
                                "SELECT key, type, value FROM preferences ORDER BY key DESC"}) {
            sqlite3_stmt* select = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &select, nullptr) != SQLITE_OK) continue;
            while (sqlite3_step(select) == SQLITE_ROW) {
                if (auto value = readValue(select)) found.emplace(columnText(select, 0), *value);
            }
            sqlite3_finalize(select);
        }
    }
    sqlite3_close_v2(db);
    return found;
}

}  // namespace

void SqlitePreferenceStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePreferenceStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path path, ErrorLog logError, Settings settings)
    : path_(std::move(path)),
      logError_(logError ? std::move(logError) : ErrorLog(writeToStandardError)),
      settings_(std::move(settings)) {
    if (!settings_.clock) settings_.clock = steadySeconds;
    open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // The last chance for changes that could not be saved yet: the disk may have room again.
    for (int attempt = 0; attempt < kQuitAttempts && !pending_.empty(); ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(settings_.quitPause);
        if (!db_) retryOpen();
        commit();
    }
    if (db_)
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (!pending_.empty()) {
        logError_("closing the profile " + path_.string() + " with " +
                  std::to_string(pending_.size()) + " changes that could not be saved");
    }
}

fs::path SqlitePreferenceStore::defaultPath(const fs::path& userDataDir) {
    return userDataDir / "profile.db";
}

SaveStatus SqlitePreferenceStore::saveStatus() const {
    if (!db_) return SaveStatus::MemoryOnly;
    return failing_ ? SaveStatus::Failing : SaveStatus::Saved;
}

void SqlitePreferenceStore::open() {
    const int code = openFile();
    if (code == SQLITE_OK) return;
    const bool detailed = db_ && sqlite3_errcode(db_.get()) != SQLITE_OK;
    const std::string reason = detailed ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    closeDatabase();
    nextOpenAttempt_ = settings_.clock() + settings_.reopenSeconds;
    logError_("cannot open the profile " + path_.string() + " (" + reason +
              "); keeping this session's changes in memory and trying again every few seconds");
}

// Loads the file into the mirror; a damaged or foreign file is moved aside first.
int SqlitePreferenceStore::openFile() {
    // A folder that cannot be made shows up as a failed open below.
    if (path_.has_parent_path()) files::ensureFolder(path_.parent_path());
    int code = tryOpen();
    if (code != kForeignFile && !isBrokenFile(code)) return code;
    closeDatabase();
    const Salvage salvaged = code == kForeignFile ? Salvage() : salvageFrom(path_);
    moveBrokenFileAside(code == kForeignFile ? "is not this game's profile"
                                             : "is not a readable database");
    code = tryOpen();
    if (code == SQLITE_OK) carryOver(salvaged);
    return code;
}

void SqlitePreferenceStore::carryOver(const Salvage& salvaged) {
    for (const auto& [key, value] : salvaged) {
        if (values().set(key, value)) pending_.insert_or_assign(key, value);
    }
    if (!salvaged.empty()) {
        logError_("carried " + std::to_string(salvaged.size()) +
                  " readable keys of the damaged profile into the new one");
    }
    commit();
}

// The session went on from memory; the file's values come first and the session's changes
// over them, so nothing of either is lost.
void SqlitePreferenceStore::retryOpen() {
    nextOpenAttempt_ = settings_.clock() + settings_.reopenSeconds;
    const PreferenceMap session = values();
    if (openFile() != SQLITE_OK) {
        closeDatabase();
        values() = session;
        return;
    }
    for (const auto& [key, value] : pending_) {
        if (value) {
            values().set(key, *value);
        } else {
            values().erase(key);
        }
    }
    logError_("opened the profile " + path_.string() + " at last; writing the " +
              std::to_string(pending_.size()) + " changes made meanwhile");
    failing_ = false;
    commit();
}

int SqlitePreferenceStore::tryOpen() {
    closeDatabase();
    values() = PreferenceMap();
    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        settings_.vfs.empty() ? nullptr : settings_.vfs.c_str());
    db_.reset(raw);
    if (code != SQLITE_OK) return code;
    // A write-protected file opens read-only without complaint; every commit would then fail.
    if (sqlite3_db_readonly(db_.get(), "main") == 1) return SQLITE_READONLY;
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    if (const int owner = checkOwnership()) return owner;
    const std::string synchronous = "PRAGMA synchronous = " + settings_.synchronous + ";";
    if (const int sync = sqlite3_exec(db_.get(), synchronous.c_str(), nullptr, nullptr, nullptr)) {
        return sync;
    }
    if (const int schema = sqlite3_exec(db_.get(), kSchema, nullptr, nullptr, nullptr)) {
        return schema;
    }
    if (const int loaded = loadValues()) return loaded;
    return prepareStatements();
}

// Ours is a file marked with our id, or (written before the mark existed, or new) one that holds
// nothing but our table in our shape.
int SqlitePreferenceStore::checkOwnership() {
    const Statement id = prepare("PRAGMA application_id");
    if (!id) return sqlite3_errcode(db_.get());
    const int idStep = sqlite3_step(id.get());
    if (idStep != SQLITE_ROW) return idStep;
    const int applicationId = sqlite3_column_int(id.get(), 0);
    if (applicationId == kApplicationId) return SQLITE_OK;
    if (applicationId != 0) return kForeignFile;
    const Statement others = prepare(
        "SELECT count(*) FROM sqlite_master WHERE name <> 'preferences' AND type = 'table'");
    if (!others || sqlite3_step(others.get()) != SQLITE_ROW) return sqlite3_errcode(db_.get());
    if (sqlite3_column_int(others.get(), 0) > 0) return kForeignFile;
    const Statement ours =
        prepare("SELECT count(*) FROM sqlite_master WHERE name = 'preferences' AND type = 'table'");
    if (!ours || sqlite3_step(ours.get()) != SQLITE_ROW) return sqlite3_errcode(db_.get());
    if (sqlite3_column_int(ours.get(), 0) == 0) return SQLITE_OK;
    const Statement shape = prepare("SELECT key, type, value FROM preferences LIMIT 0");
    return shape ? SQLITE_OK : kForeignFile;
}

void SqlitePreferenceStore::closeDatabase() {
    erase_.reset();
    upsert_.reset();
    rollback_.reset();
    commit_.reset();
    begin_.reset();
    db_.reset();
}

int SqlitePreferenceStore::loadValues() {
    const Statement select = prepare("SELECT key, type, value FROM preferences");
    if (!select) return sqlite3_errcode(db_.get());
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = columnText(select.get(), 0);
        if (auto value = readValue(select.get())) {
            values().set(key, std::move(*value));
        } else {
            logError_("ignoring the profile key '" + key + "': unknown value type");
        }
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int SqlitePreferenceStore::prepareStatements() {
    begin_ = prepare("BEGIN IMMEDIATE");
    commit_ = prepare("COMMIT");
    rollback_ = prepare("ROLLBACK");
    upsert_ = prepare(
        "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    erase_ = prepare("DELETE FROM preferences WHERE key = ?1");
    const bool ready = begin_ && commit_ && rollback_ && upsert_ && erase_;
    return ready ? SQLITE_OK : sqlite3_errcode(db_.get());
}

SqlitePreferenceStore::Statement SqlitePreferenceStore::prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
}

// The journal files go along with the database: a stale WAL left beside a fresh file could be
// replayed into it.
void SqlitePreferenceStore::moveBrokenFileAside(std::string_view why) {
    closeDatabase();
    const auto target = files::moveAside(path_);
    if (!target) {
        logError_("could not move the damaged profile " + path_.string() + " aside");
        return;
    }
    std::error_code error;
    for (const char* journal : {"-wal", "-shm"}) {
        fs::rename(withSuffix(path_, journal), withSuffix(*target, journal), error);
    }
    logError_("the profile " + path_.string() + " " + std::string(why) + "; moved it to " +
              target->string() + " and started a new profile");
}

void SqlitePreferenceStore::changed(std::string_view key,
                                    const std::optional<PreferenceValue>& value) {
    const auto found = pending_.find(key);
    if (found == pending_.end()) {
        pending_.emplace(std::string(key), value);
    } else {
        found->second = value;
    }
    if (!holding()) commit();
}

void SqlitePreferenceStore::commit() {
    if (!db_ && !pending_.empty() && settings_.clock() >= nextOpenAttempt_) retryOpen();
    if (!db_ || pending_.empty()) return;
    if (writePending()) {
        pending_.clear();
        if (failing_) logError_("the profile " + path_.string() + " is being saved again");
        failing_ = false;
        checkpointNowAndThen();
        return;
    }
    const std::string reason = sqlite3_errmsg(db_.get());
    if (sqlite3_get_autocommit(db_.get()) == 0) stepOnce(rollback_.get());
    // A full disk fails every frame; one line says it, and the retries stay quiet.
    if (!failing_) {
        logError_("could not save the profile " + path_.string() + " (" + reason + "); keeping " +
                  std::to_string(pending_.size()) +
                  " changes in memory and retrying at each frame end");
    }
    failing_ = true;
}

void SqlitePreferenceStore::checkpointNowAndThen() {
    if (++commitsSinceCheckpoint_ < kCommitsPerCheckpoint) return;
    commitsSinceCheckpoint_ = 0;
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool SqlitePreferenceStore::writePending() {
    if (!stepOnce(begin_.get())) return false;
    for (const auto& [key, value] : pending_) {
        if (!writeOne(key, value)) return false;
    }
    return stepOnce(commit_.get());
}

bool SqlitePreferenceStore::writeOne(const std::string& key,
                                     const std::optional<PreferenceValue>& value) {
    sqlite3_stmt* statement = value ? upsert_.get() : erase_.get();
    bindText(statement, 1, key);
    if (value) bindValue(statement, *value);
    return stepOnce(statement);
}

}  // namespace engine
