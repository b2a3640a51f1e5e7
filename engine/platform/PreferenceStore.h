#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The persistent player profile: a key-value store of ints, floats and strings. A key holds one
// type at a time: reading it as another type gives the default, and setting it with a new type
// replaces the old value. Keys are any byte strings, including ones typed by the player.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float getFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string getString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;

    // The runtime brackets every frame with these. Sets made between them are committed together
    // when the frame ends; a set made outside a frame commits at once. Every set is visible to
    // readers at once either way.
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    // Every key in sorted (byte) order with its type and value, for the developer console:
    // {"Sounds", "string True"}, {"total_cash", "int 1500"}, {"sens", "float 0.5"}. Floats are
    // written in their shortest form that reads back to the same value.
    virtual std::vector<std::pair<std::string, std::string>> listAll() const = 0;
};

}  // namespace engine
