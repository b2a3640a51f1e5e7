#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "kit/EffectEvents.h"

namespace kit {

// The weapon effects of the world: runtime.state<EffectLog>(). Keeps the newest kKept of each
// kind; nothing is cleared per frame, so the window client draws the entries whose frame is
// newer than the last one it drew, and tests read what a shot produced.
class EffectLog {
public:
    static constexpr std::size_t kKept = 64;

    void add(BulletTracer tracer) { keep(tracers_, tracer); }
    void add(ImpactEffect impact) { keep(impacts_, std::move(impact)); }
    void add(ExplosionEffect explosion) { keep(explosions_, explosion); }

    const std::deque<BulletTracer>& tracers() const { return tracers_; }
    const std::deque<ImpactEffect>& impacts() const { return impacts_; }
    const std::deque<ExplosionEffect>& explosions() const { return explosions_; }

private:
    template <class T>
    static void keep(std::deque<T>& list, T entry) {
        list.push_back(std::move(entry));
        if (list.size() > kKept) list.pop_front();
    }

    std::deque<BulletTracer> tracers_;
    std::deque<ImpactEffect> impacts_;
    std::deque<ExplosionEffect> explosions_;
};

}  // namespace kit
