#pragma once

#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/Rect.h"

namespace engine {
class ParticleSystem;
}

namespace client {

// One bit of a burst over the interface: a small turning diamond, in pixels.
struct UiSpark {
    engine::Vec2 corners[4];
    engine::Color color;
};

// The sparks a playing burst on a widget (the menu's cash, gold and energy, a level up) shows
// now: flying out from the middle of `rect` and falling as they fade. On a widget the burst's
// speed, size and pull are in pixels of the 1280x720 reference, `scale` pixels each.
void addUiBurst(const engine::ParticleSystem& burst, engine::Rect rect, float scale,
                std::vector<UiSpark>& out);

}  // namespace client
