#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using PreferenceValue = std::variant<int, float, std::string>;

// The typed key-value map behind every PreferenceStore: the whole store in a memory-only one,
// the mirror of the database file in a persistent one.
class PreferenceMap {
public:
    int getInt(std::string_view key, int defaultValue) const;
    float getFloat(std::string_view key, float defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    bool contains(std::string_view key) const;

    // Both return false when they changed nothing (the same value was there, or no such key), so
    // a persistent store can skip writing to disk.
    bool set(std::string_view key, PreferenceValue value);
    bool erase(std::string_view key);

    // See PreferenceStore::listAll for the format.
    std::vector<std::pair<std::string, std::string>> listAll() const;

private:
    const PreferenceValue* find(std::string_view key) const;

    std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace engine
