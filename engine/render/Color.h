#pragma once

#include <cstdint>

namespace engine {

// Linear RGBA, each channel 0-1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    // The warm yellow menus tint selected tabs with.
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    // From 8-bit channels, as colours are written in scene data.
    static constexpr Color fromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
