#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/PreferenceMap.h"
#include "engine/platform/SaveStatus.h"

namespace engine {

// The persistent player profile: a key-value store of ints, floats and strings. A key holds one
// type at a time: reading it as another type gives the default, and setting it with a new type
// replaces the old value. Keys are any byte strings, including ones typed by the player.
//
// Every store answers from an in-memory map, so every set is visible to readers at once; a
// persistent store only adds how changes reach the disk (see changed()).
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    int getInt(std::string_view key, int defaultValue = 0) const {
        return values_.getInt(key, defaultValue);
    }
    float getFloat(std::string_view key, float defaultValue = 0.0f) const {
        return values_.getFloat(key, defaultValue);
    }
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const {
        return values_.getString(key, defaultValue);
    }
    bool hasKey(std::string_view key) const { return values_.contains(key); }
    // Changes with every set or delete that changes what the store holds, so a reader that
    // asks for the same key every frame can keep the answer while it stays the same.
    std::uint64_t version() const { return version_; }
    void setInt(std::string_view key, int value) { set(key, value); }
    void setFloat(std::string_view key, float value) { set(key, value); }
    void setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }
    // Adds `inc` to the int at `key` (0 when missing), stopping at the int's limits instead of
    // wrapping: a counter or a balance never turns from huge to negative.
    void addInt(std::string_view key, int inc) {
        const long long sum = static_cast<long long>(getInt(key)) + inc;
        setInt(key, static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max())));
    }
    void deleteKey(std::string_view key) {
        if (!values_.erase(key)) return;
        ++version_;
        changed(key, std::nullopt);
    }

    // The runtime brackets every frame with these. Sets made between them are committed together
    // when the frame ends; a set made outside a frame and outside a PreferenceTransaction
    // commits at once.
    void beginFrame() { hold(); }
    void endFrame() { release(); }

    // Memory-only stores are always Saved: they promise nothing more.
    virtual SaveStatus saveStatus() const { return SaveStatus::Saved; }

    // Every key in sorted (byte) order with its type and value, for the developer console:
    // {"Sounds", "string True"}, {"total_cash", "int 1500"}, {"sens", "float 0.5"}. Floats are
    // written in their shortest form that reads back to the same value.
    std::vector<std::pair<std::string, std::string>> listAll() const { return values_.listAll(); }

protected:
    // True while a frame or a transaction holds the commit back.
    bool holding() const { return holds_ > 0; }
    // Writes what changed since the last commit (a persistent store; called when the last hold
    // ends, and after every change made while nothing holds).
    virtual void commitChanges() {}
    // Called after a set or a delete changed what the map holds (nullopt: the key was deleted).
    virtual void changed(std::string_view /*key*/,
                         const std::optional<PreferenceValue>& /*value*/) {}
    // For a persistent store loading what its file holds, without reporting it as changes.
    PreferenceMap& values() {
        ++version_;
        return values_;
    }

private:
    friend class PreferenceTransaction;

    void hold() { ++holds_; }
    void release() {
        if (--holds_ == 0) commitChanges();
    }

    void set(std::string_view key, PreferenceValue value) {
        if (!values_.set(key, value)) return;
        ++version_;
        changed(key, value);
    }

    PreferenceMap values_;
    std::uint64_t version_ = 0;
    int holds_ = 0;
};

// Every change made while one lives reaches the file in the same commit as the others, or none
// of them does: what moves value (a price taken and the thing bought, a reward paid and its claim
// marked) cannot be cut in half by a crash between two sets. Nests, and inside a frame it adds
// nothing to the frame's own commit; outside one (a console command, a pause or quit hook) it
// is what keeps the sets together.
class PreferenceTransaction {
public:
    explicit PreferenceTransaction(PreferenceStore& store) : store_(store) { store_.hold(); }
    ~PreferenceTransaction() { store_.release(); }
    PreferenceTransaction(const PreferenceTransaction&) = delete;
    PreferenceTransaction& operator=(const PreferenceTransaction&) = delete;

private:
    PreferenceStore& store_;
};

}  // namespace engine
