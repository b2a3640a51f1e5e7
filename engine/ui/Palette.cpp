/*
 * Measures the contrast of two colours by their luminance, and flattens a translucent colour into
 * an opaque one.
 */
#include "engine/ui/Palette.h"

#include <algorithm>
#include <cmath>

namespace engine::palette {

namespace {

double linear(float channel) {
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Color c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

}  // namespace

double contrastRatio(Color a, Color b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger luminance first makes argument order irrelevant.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color over(Color top, float opacity, Color under) {
    // Mixes encoded values without linear(): white at 0.35 over black gives 0.35.
    auto mix = [opacity](float t, float u) { return t * opacity + u * (1 - opacity); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}

}  // namespace engine::palette
