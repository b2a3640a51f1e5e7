#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace test {

// Reads a profile file through a connection of its own, as another process would see it: only
// what has been committed.
class RawProfile {
public:
    explicit RawProfile(const std::filesystem::path& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
        }
    }
    ~RawProfile() { sqlite3_close_v2(db_); }
    RawProfile(const RawProfile&) = delete;
    RawProfile& operator=(const RawProfile&) = delete;

    std::string integrity() const {
        return firstText("PRAGMA integrity_check", {}).value_or("no answer");
    }

    // The stored value as text ("0.5" for a float), or nullopt for a key that is not stored,
    // also when the store never got as far as creating its table.
    std::optional<std::string> value(std::string_view key) const {
        if (!firstText("SELECT name FROM sqlite_master WHERE name = ?1", "preferences")) {
            return std::nullopt;
        }
        return firstText("SELECT CAST(value AS TEXT) FROM preferences WHERE key = ?1", key);
    }

private:
    std::optional<std::string> firstText(const char* sql, std::string_view parameter) const {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return std::nullopt;
        }
        if (sqlite3_bind_parameter_count(statement) > 0) {
            sqlite3_bind_text(statement, 1, parameter.data(), static_cast<int>(parameter.size()),
                              SQLITE_TRANSIENT);
        }
        std::optional<std::string> result;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = text ? std::string(text) : std::string();
        }
        sqlite3_finalize(statement);
        return result;
    }

    sqlite3* db_ = nullptr;
};

}  // namespace test
