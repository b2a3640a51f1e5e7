/*
 * Runs the clock of an effect: play and stop set a playing flag and a time, on one system or on a
 * whole subtree, and update advances the time until the duration ends the run or wraps it.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

template <class F>
void ParticleSystem::forEachSystem(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : object().getComponentsInChildren<ParticleSystem>(true)) {
        action(*system);
    }
}

void ParticleSystem::play(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& system) {
        // A call on an effect that is already running keeps its time; only a stopped one starts
        // from 0.
        if (!system.playing_) system.time_ = 0;
        system.playing_ = true;
    });
}

void ParticleSystem::stop(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& system) {
        system.playing_ = false;
        system.time_ = 0;
    });
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play(false);
}

void ParticleSystem::update() {
    if (!playing_) return;
    const Time& clock = runtime().time();
    time_ += useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
    if (time_ < duration) return;
    if (loop) {
        // Wrapping keeps the overshoot: with duration 5, a time of 5.2 becomes 0.2. A duration of
        // 0 would make fmod return NaN.
        time_ = duration > 0 ? std::fmod(time_, duration) : 0.0f;
    } else {
        stop(false);
    }
}

}  // namespace engine
