#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {

class PreferenceStore;

// The graphics-quality setting, stored in the profile under "GraphicsQuality" as "low",
// "medium" or "high": how much the window draws, so that a slow machine keeps 60 frames a
// second. Display only: nothing the simulation does, and so no replay, depends on it.
enum class GraphicsQuality { Low, Medium, High };

// What a quality level draws.
struct QualityLevel {
    GraphicsQuality quality;
    std::string_view name;  // as stored and as the settings page shows it, lower case
    int shadowMapSize;      // texels along a side of the sun's shadow map; 0: no shadows
    float shadowRange;      // metres around the view that cast and receive shadows
    int shadowTaps;         // filtered samples of the shadow map per pixel (softer edges)
    float drawDistance;     // metres; beyond it the world is fog
    float vegetation;       // share of the decorative plants drawn, 0 to 1
    int skyClouds;          // noise samples per pixel of sky; 0: worked out per corner of its grid
};

class GraphicsQualitySetting {
public:
    static constexpr std::string_view kKey = "GraphicsQuality";
    static constexpr GraphicsQuality kDefault = GraphicsQuality::Medium;
    static constexpr std::array<QualityLevel, 3> kLevels{{
        {GraphicsQuality::Low, "low", 0, 60, 0, 250, 0.35f, 0},
        {GraphicsQuality::Medium, "medium", 1024, 90, 1, 400, 0.7f, 1},
        {GraphicsQuality::High, "high", 2048, 120, 4, 700, 1, 2},
    }};

    // The stored level; the default for a missing or unknown value.
    static GraphicsQuality stored(const PreferenceStore& prefs);
    static void store(PreferenceStore& prefs, GraphicsQuality quality);
    static const QualityLevel& level(GraphicsQuality quality);
    // The level of a stored name ("low"), none for another text.
    static std::optional<GraphicsQuality> named(std::string_view name);
};

}  // namespace engine
