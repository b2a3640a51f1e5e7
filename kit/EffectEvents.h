#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace kit {

// The effects the window client draws. Each carries the frame in which it was made.

struct BulletTracer {
    engine::Vec3 direction;              // unit
    engine::Vec3 position;               // start (the muzzle)
    float tracerDistance = 0;            // metres the tracer flies; 0 lets the client choose
    float tracerDistanceUnderWater = 0;  // the same below water
    bool fromPlayer = false;
    std::int64_t frame = 0;
};

struct ImpactEffect {
    engine::Ref<engine::Collider> collider;
    engine::Vec3 point;
    bool fromNpc = false;
    bool melee = false;
    engine::Vec3 normal;
    int layer = 0;  // of the hit collider's object, kept in case it is destroyed
    std::int64_t frame = 0;
};

struct ExplosionEffect {
    engine::Vec3 position;
    std::int64_t frame = 0;
};

}  // namespace kit
