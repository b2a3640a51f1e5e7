#include "engine/core/Log.h"

namespace engine {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Debug:
            return "debug";
    }
    return "info";
}

void Log::write(LogLevel level, std::initializer_list<std::string_view> parts) {
    LogLine& line = lines_.next();
    line.level = level;
    line.text.clear();  // a kept slot's buffer is reused
    for (std::string_view part : parts) line.text.append(part);
    // A copy: a listener may remove itself (or another) while it is being told.
    const auto listeners = listeners_;
    for (const auto& [handle, listener] : listeners) listener(lines_.back());
}

bool Log::contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
