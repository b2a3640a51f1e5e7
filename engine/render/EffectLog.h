#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/KeptList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;

// The short effects of the world (shots' tracers, impacts, blasts) as their makers record them:
// runtime.state<EffectLog>(). The window client draws each once, in its own pools, and tests read
// what a shot produced; nothing of the simulation reads them. Each carries the frame it was made
// in.

struct BulletTracer {
    Vec3 direction;                      // unit
    Vec3 position;                       // start (the muzzle)
    float tracerDistance = 0;            // metres the tracer flies; 0 lets the client choose
    float tracerDistanceUnderWater = 0;  // the same below water
    bool fromPlayer = false;
    std::int64_t frame = 0;
};

struct ImpactEffect {
    Ref<Collider> collider;
    Vec3 point;
    bool fromNpc = false;
    bool melee = false;
    Vec3 normal;
    int layer = 0;       // of the hit collider's object, kept in case it is destroyed
    bool flesh = false;  // a character was hit: it bleeds
    std::int64_t frame = 0;
};

struct ExplosionEffect {
    Vec3 position;
    std::int64_t frame = 0;
};

// Keeps the newest kKept of each kind; nothing is cleared per frame.
class EffectLog {
public:
    static constexpr std::size_t kKept = 64;

    void add(BulletTracer tracer) { tracers_.push(tracer); }
    void add(ImpactEffect impact) { impacts_.push(std::move(impact)); }
    void add(ExplosionEffect explosion) { explosions_.push(explosion); }

    const KeptList<BulletTracer>& tracers() const { return tracers_; }
    const KeptList<ImpactEffect>& impacts() const { return impacts_; }
    const KeptList<ExplosionEffect>& explosions() const { return explosions_; }

private:
    KeptList<BulletTracer> tracers_{kKept};
    KeptList<ImpactEffect> impacts_{kKept};
    KeptList<ExplosionEffect> explosions_{kKept};
};

}  // namespace engine
