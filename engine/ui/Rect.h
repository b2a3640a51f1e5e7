#pragma once

#include "engine/ui/Vec2.h"

namespace engine {

// An axis-aligned screen rectangle from its lower-left corner.
struct Rect {
    Vec2 min;
    Vec2 size;

    constexpr Vec2 max() const { return min + size; }
    constexpr Vec2 center() const { return min + size * 0.5f; }
    constexpr bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
