/*
 * Passes each call straight to values_, the typed in-memory map, so a set is visible to the next
 * get and nothing here writes to disk. A missing key, or one holding another type, gives the
 * caller's default.
 */
#include "engine/platform/MemoryPreferenceStore.h"

namespace engine {

int MemoryPreferenceStore::getInt(std::string_view key, int defaultValue) const {
    return values_.getInt(key, defaultValue);
}

float MemoryPreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    return values_.getFloat(key, defaultValue);
}

std::string MemoryPreferenceStore::getString(std::string_view key,
                                             std::string_view defaultValue) const {
    return values_.getString(key, defaultValue);
}

void MemoryPreferenceStore::setInt(std::string_view key, int value) {
    values_.set(key, value);
}

void MemoryPreferenceStore::setFloat(std::string_view key, float value) {
    values_.set(key, value);
}

void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
    // The text is copied into a string of its own, so the caller's buffer need not outlive the
    // call.
    values_.set(key, std::string(value));
}

bool MemoryPreferenceStore::hasKey(std::string_view key) const {
    return values_.contains(key);
}

void MemoryPreferenceStore::deleteKey(std::string_view key) {
    values_.erase(key);
}

std::vector<std::pair<std::string, std::string>> MemoryPreferenceStore::listAll() const {
    return values_.listAll();
}

}  // namespace engine
