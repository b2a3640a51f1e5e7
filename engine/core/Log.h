#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/KeptList.h"

namespace engine {

enum class LogLevel { Info, Warning, Error, Debug };

std::string_view logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The developer log. Keeps the most recent lines for tests and the console, and forwards each
// line to the listeners (the console prints them when asked to).
class Log {
public:
    using Listener = std::function<void(const LogLine&)>;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    // A line joined from parts straight into its kept slot, for lines written per shot or per
    // frame: no string is made for it.
    void info(std::initializer_list<std::string_view> parts) { write(LogLevel::Info, parts); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    // Traces written every frame; dropped unless switched on, so they neither flood the kept
    // lines nor cost a listener call.
    void debug(std::string_view text) {
        if (debugEnabled_) write(LogLevel::Debug, text);
    }
    // A trace joined from parts, for lines written per shot: with debug lines off, nothing is
    // joined or copied.
    void debug(std::initializer_list<std::string_view> parts) {
        if (debugEnabled_) write(LogLevel::Debug, parts);
    }
    void setDebugEnabled(bool enabled) { debugEnabled_ = enabled; }
    void write(LogLevel level, std::string_view text) { write(level, {text}); }
    void write(LogLevel level, std::initializer_list<std::string_view> parts);

    const KeptList<LogLine>& lines() const { return lines_; }
    // True when a kept line of this level contains `fragment`.
    bool contains(LogLevel level, std::string_view fragment) const;
    void clear() { lines_.clear(); }
    // Returns the handle removeListener takes: a listener that goes away before the log (a
    // console, one autoplay run) must remove itself, or a long session collects them.
    int addListener(Listener listener) {
        listeners_.push_back({nextHandle_, std::move(listener)});
        return nextHandle_++;
    }
    void removeListener(int handle) {
        std::erase_if(listeners_, [handle](const auto& entry) { return entry.first == handle; });
    }

private:
    static constexpr std::size_t kKeptLines = 2000;
    KeptList<LogLine> lines_{kKeptLines};
    std::vector<std::pair<int, Listener>> listeners_;
    int nextHandle_ = 1;
    bool debugEnabled_ = false;
};

}  // namespace engine
