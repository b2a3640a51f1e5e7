#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

// A set of physics layers (0-31) as one bit per layer, the filter of every physics query.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    // Objects on this layer are left out of the default ray-cast layers.
    static constexpr int kIgnoreRaycastLayer = 2;

    std::uint32_t bits = 0;

    static constexpr LayerMask of(std::initializer_list<int> layers) {
        LayerMask mask;
        for (int layer : layers) {
            if (layer >= 0 && layer < kLayerCount) mask.bits |= std::uint32_t{1} << layer;
        }
        return mask;
    }
    static constexpr LayerMask everything() { return {~std::uint32_t{0}}; }
    static constexpr LayerMask nothing() { return {}; }
    static constexpr LayerMask defaultRaycastLayers() { return ~of({kIgnoreRaycastLayer}); }

    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (bits >> layer & 1u) != 0;
    }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
