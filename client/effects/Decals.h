#pragma once

#include <vector>

#include "client/WorldBatches.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace client {

// The marks shots and blasts leave on what they meet: round, flat on the surface, fading after a
// while. A fixed number at most; a new one past it takes the oldest one's place.
class Decals {
public:
    static constexpr std::size_t kCapacity = 96;
    static constexpr float kSeconds = 12;     // how long a mark lasts...
    static constexpr float kFadeSeconds = 4;  // ...fading over its last seconds

    void add(engine::Vec3 at, engine::Vec3 normal, float size, engine::Color color);
    void step(float seconds);
    // The marks' quads, for blending over the world.
    void draw(std::vector<BillboardVertex>& out) const;
    std::size_t size() const { return marks_.size(); }

private:
    struct Mark {
        engine::Vec3 at, normal;
        float size;
        engine::Color color;
        float age = 0;
    };
    std::vector<Mark> marks_;
    std::size_t oldest_ = 0;
};

}  // namespace client
