#include "client/Icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace client {

namespace {

struct Colour {
    float r, g, b, a;
};

constexpr Colour kClear{0, 0, 0, 0};
constexpr Colour kBadge{0.17f, 0.22f, 0.16f, 1};
constexpr Colour kRim{0.80f, 0.69f, 0.44f, 1};
constexpr Colour kReticle{0.93f, 0.91f, 0.84f, 1};
constexpr Colour kDot{0.85f, 0.20f, 0.15f, 1};
constexpr int kSmallestRinged = 24;
// Samples per pixel along each axis, for smooth edges.
constexpr int kSamples = 4;

// The colour at (x, y) in [-1, 1], y up. `line` is the reticle's line width, never thinner than
// about a pixel, so the small icons keep it; those have no ring, which would blur the cross.
Colour colourAt(float x, float y, float line, bool ringed) {
    const float r = std::hypot(x, y);
    if (r > 0.96f) return kClear;
    if (r > 0.96f - std::max(0.07f, line)) return kRim;
    if (r < 0.11f) return kDot;
    const bool ring = ringed && std::abs(r - 0.58f) < line / 2;
    const bool across = std::abs(y) < line / 2 && std::abs(x) > 0.22f && std::abs(x) < 0.82f;
    const bool upright = std::abs(x) < line / 2 && std::abs(y) > 0.22f && std::abs(y) < 0.82f;
    return ring || across || upright ? kReticle : kBadge;
}

unsigned char byte(float value) {
    return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

Picture drawIcon(int size) {
    Picture picture;
    picture.width = size;
    picture.height = size;
    picture.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    const float pixel = 2.0f / static_cast<float>(size);
    const float line = std::max(0.06f, 1.2f * pixel);
    const bool ringed = size >= kSmallestRinged;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            // Premultiplied sums, so that the transparent outside does not darken the rim.
            std::array<float, 4> sum{};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = -1 + (static_cast<float>(column) +
                                          (static_cast<float>(sx) + 0.5f) / kSamples) *
                                             pixel;
                    const float y =
                        1 - (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamples) *
                                pixel;
                    const Colour c = colourAt(x, y, line, ringed);
                    sum[0] += c.r * c.a;
                    sum[1] += c.g * c.a;
                    sum[2] += c.b * c.a;
                    sum[3] += c.a;
                }
            }
            unsigned char* out =
                picture.rgba.data() + (static_cast<std::size_t>(row) * size + column) * 4;
            const float alpha = sum[3];
            for (int channel = 0; channel < 3; ++channel) {
                out[channel] = byte(alpha > 0 ? sum[channel] / alpha : 0);
            }
            out[3] = byte(alpha / (kSamples * kSamples));
        }
    }
    return picture;
}

}  // namespace client
