#include "engine/platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <iostream>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/platform/FileSystem.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Long enough to ride out another process's commit, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMs = 250;
constexpr int kMaxBrokenCopies = 1000;

enum class StoredType { Int = 0, Float = 1, String = 2 };

constexpr const char* kSchema =
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous = FULL;"
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";

void writeToStandardError(std::string_view line) {
    std::cerr << "error: " << line << '\n';
}

bool isBrokenFile(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool pathIsFree(const fs::path& path) {
    std::error_code error;
    return !fs::exists(fs::symlink_status(path, error));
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

}  // namespace

void SqlitePreferenceStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePreferenceStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path path, ErrorLog logError)
    : path_(std::move(path)),
      logError_(logError ? std::move(logError) : ErrorLog(writeToStandardError)) {
    open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    commit();
    if (!pending_.empty()) {
        logError_("closing the profile " + path_.string() + " with " +
                  std::to_string(pending_.size()) + " changes that could not be saved");
    }
}

fs::path SqlitePreferenceStore::defaultPath(const fs::path& userDataDir) {
    return userDataDir / "profile.db";
}

void SqlitePreferenceStore::open() {
    std::error_code ignored;  // a folder that cannot be made shows up as a failed open below
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ignored);
    int code = tryOpen();
    if (isBrokenFile(code)) {
        moveBrokenFileAside();
        code = tryOpen();
    }
    if (code == SQLITE_OK) return;
    const bool detailed = db_ && sqlite3_errcode(db_.get()) != SQLITE_OK;
    const std::string reason = detailed ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    closeDatabase();
    logError_("cannot open the profile " + path_.string() + " (" + reason +
              "); this session's changes are kept in memory only");
}

int SqlitePreferenceStore::tryOpen() {
    closeDatabase();
    values() = PreferenceMap();
    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (code != SQLITE_OK) return code;
    // A write-protected file opens read-only without complaint; every commit would then fail.
    if (sqlite3_db_readonly(db_.get(), "main") == 1) return SQLITE_READONLY;
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    if (const int schema = sqlite3_exec(db_.get(), kSchema, nullptr, nullptr, nullptr)) {
        return schema;
    }
    if (const int loaded = loadValues()) return loaded;
    return prepareStatements();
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
void SqlitePreferenceStore::moveBrokenFileAside() {
    closeDatabase();
    for (int n = 1; n <= kMaxBrokenCopies; ++n) {
        const fs::path target = withSuffix(path_, ".broken-" + std::to_string(n));
        if (!pathIsFree(target)) continue;
        std::error_code error;
        fs::rename(path_, target, error);
        if (error) break;
        for (const char* journal : {"-wal", "-shm"}) {
            fs::rename(withSuffix(path_, journal), withSuffix(target, journal), error);
        }
        logError_("the profile " + path_.string() + " is not a readable database; moved it to " +
                  target.string() + " and started a new profile");
        return;
    }
    logError_("could not move the damaged profile " + path_.string() + " aside");
}

void SqlitePreferenceStore::beginFrame() {
    inFrame_ = true;
}

void SqlitePreferenceStore::endFrame() {
    inFrame_ = false;
    commit();
}

void SqlitePreferenceStore::changed(std::string_view key,
                                    const std::optional<PreferenceValue>& value) {
    if (!db_) return;
    const auto found = pending_.find(key);
    if (found == pending_.end()) {
        pending_.emplace(std::string(key), value);
    } else {
        found->second = value;
    }
    if (!inFrame_) commit();
}

void SqlitePreferenceStore::commit() {
    if (!db_ || pending_.empty()) return;
    if (writePending()) {
        pending_.clear();
        failing_ = false;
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
