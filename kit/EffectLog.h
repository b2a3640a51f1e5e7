#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/KeptList.h"
#include "kit/EffectEvents.h"

namespace kit {

// The weapon effects of the world: runtime.state<EffectLog>(). Keeps the newest kKept of each
// kind; nothing is cleared per frame, and tests read what a shot produced.
class EffectLog {
public:
    static constexpr std::size_t kKept = 64;

    void add(BulletTracer tracer) { tracers_.push(tracer); }
    void add(ImpactEffect impact) { impacts_.push(std::move(impact)); }
    void add(ExplosionEffect explosion) { explosions_.push(explosion); }

    const engine::KeptList<BulletTracer>& tracers() const { return tracers_; }
    const engine::KeptList<ImpactEffect>& impacts() const { return impacts_; }
    const engine::KeptList<ExplosionEffect>& explosions() const { return explosions_; }

private:
    engine::KeptList<BulletTracer> tracers_{kKept};
    engine::KeptList<ImpactEffect> impacts_{kKept};
    engine::KeptList<ExplosionEffect> explosions_{kKept};
};

}  // namespace kit
