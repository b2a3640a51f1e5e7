/*
 * Keeps typed values in a sorted map and reports whether a set or erase changed anything. The
 * getters share find() and then ask the variant for exactly their own type, without converting;
 * set() relies on sameValue() to recognise a repeat.
 */
#include "engine/platform/PreferenceMap.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace engine {

namespace {

std::string formatFloat(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back to the same float,
    // such as 0.1. It adds no terminating zero, so result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string describe(const PreferenceValue& value) {
    if (const int* number = std::get_if<int>(&value)) return "int " + std::to_string(*number);
    if (const float* number = std::get_if<float>(&value)) return "float " + formatFloat(*number);
    return "string " + std::get<std::string>(value);
}

// Floats compare by their bits, so -0.0 replaces 0.0 and a NaN equals itself.
bool sameValue(const PreferenceValue& a, const PreferenceValue& b) {
    const float* x = std::get_if<float>(&a);
    const float* y = std::get_if<float>(&b);
    if (x && y) return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(*y);
    // Values of different types are never equal, so setting float 1 over int 1 is a change and
    // replaces the type too.
    return a == b;
}

}  // namespace

// The pointer leads into the map itself and is valid only until that key is erased.
const PreferenceValue* PreferenceMap::find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

int PreferenceMap::getInt(std::string_view key, int defaultValue) const {
    const PreferenceValue* value = find(key);
    // A missing key and a value of another type both end as null here, and so as the default.
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

float PreferenceMap::getFloat(std::string_view key, float defaultValue) const {
    const PreferenceValue* value = find(key);
    const float* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string PreferenceMap::getString(std::string_view key, std::string_view defaultValue) const {
    const PreferenceValue* value = find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

bool PreferenceMap::contains(std::string_view key) const {
    return find(key) != nullptr;
}

bool PreferenceMap::set(std::string_view key, PreferenceValue value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        return true;
    }
    if (sameValue(found->second, value)) return false;
    found->second = std::move(value);
    return true;
}

bool PreferenceMap::erase(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return false;
    values_.erase(found);
    return true;
}

std::vector<std::pair<std::string, std::string>> PreferenceMap::listAll() const {
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(values_.size());
    // The map's own order makes the list sorted by key.
    for (const auto& [key, value] : values_) entries.emplace_back(key, describe(value));
    return entries;
}

}  // namespace engine
