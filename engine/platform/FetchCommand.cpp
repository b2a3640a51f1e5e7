/*
 * Writes a download request as a list of strings and reads it back. arguments puts the URL first
 * and the limits after it; parse expects exactly that count and order, so a new limit must be
 * added to both functions and to kLimitCount.
 */
#include "engine/platform/FetchCommand.h"

#include <charconv>
#include <type_traits>

namespace engine {

namespace {

constexpr std::size_t kLimitCount = 6;

// Accepts the text only if the whole of it is one number that fits T. "10ms" fails because parsing
// stops early, an empty string has no digits, and a negative value is refused for signed types
// too.
template <class T>
bool readNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    if (error != std::errc() || stop != end) return false;
    if constexpr (std::is_signed_v<T>) return out >= 0;
    return true;
}

}  // namespace

std::vector<std::string> FetchCommand::arguments() const {
    return {url,
            std::to_string(limits.connectTimeoutMs),
            std::to_string(limits.transferTimeoutMs),
            std::to_string(limits.lowSpeedBytesPerSecond),
            std::to_string(limits.lowSpeedSeconds),
            std::to_string(limits.maxBodyBytes),
            std::to_string(limits.maxRedirects)};
}

std::optional<FetchCommand> FetchCommand::parse(const std::vector<std::string>& arguments) {
    // The count is checked before the fixed indexes below are used.
    if (arguments.size() != 1 + kLimitCount || arguments[0].empty()) return std::nullopt;
    FetchCommand command{arguments[0], {}};
    HttpLimits& limits = command.limits;
    const bool ok = readNumber(arguments[1], limits.connectTimeoutMs) &&
                    readNumber(arguments[2], limits.transferTimeoutMs) &&
                    readNumber(arguments[3], limits.lowSpeedBytesPerSecond) &&
                    readNumber(arguments[4], limits.lowSpeedSeconds) &&
                    readNumber(arguments[5], limits.maxBodyBytes) &&
                    readNumber(arguments[6], limits.maxRedirects);
    if (!ok) return std::nullopt;
    return command;
}

}  // namespace engine
