#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace client {

// What drifts through the air around the view in a look.
enum class Fall { None, Snow, Leaves, Pollen };

// The light and air of one look (data/Looks/Looks.xml): the sky, the ambient light, the fog,
// the clouds and what falls through the air. Colours are sRGB as written; the shaders make them
// linear.
struct Look {
    std::string name;
    engine::Color zenith, horizon;
    float sunStrength = 1;
    std::optional<float> sunElevation;  // degrees; none: the scene's own sun
    engine::Color skyLight, groundLight;
    float fogDensity = 0;  // per metre
    float clouds = 0;      // cover, 0 to 1
    engine::Color cloudColor;
    Fall fall = Fall::None;
};

// The looks by the name of the sky material the scene shows.
class Looks {
public:
    // Reads `file`. One that is missing, malformed or has no "default" look gives a plain clear
    // day as the only look, its fault (the file, the line, the look and the attribute) kept in
    // damaged().
    static Looks load(const std::filesystem::path& file);
    // The fault of the file; empty when it was read.
    const std::string& damaged() const { return damaged_; }

    // The look of sky `name`, else the default one.
    const Look& forSky(std::string_view name) const;

private:
    std::vector<Look> looks_;  // the default first
    std::string damaged_;
};

}  // namespace client
