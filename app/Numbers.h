#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace app {

// The whole text as a number, or nullopt when anything is left over (no sign games, no spaces).
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace app
