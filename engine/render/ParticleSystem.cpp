/*
 * Runs the clock of a particle effect and works out where its particles are, without storing any
 * of them. A particle's position is a pure function of seed, index and time, so collision checks
 * can recompute both ends of a frame's path. play() starts the clock and clears the record of
 * particles that have hit, update() advances it and tests for hits, and the end of the duration
 * wraps or stops it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// A direction of its own for each particle of a burst, the same in every frame: upwards, spread
// over the sky.
Vec3 scatter(std::uint64_t seed, int index) {
    // Hashes seed and index together, so neighbouring particles get unrelated directions with no
    // generator state to keep.
    std::uint64_t h =
        seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(index) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 29;
    const float u = static_cast<float>(h & 0xFFFF) / 65535.0f;
    const float v = static_cast<float>((h >> 16) & 0xFFFF) / 65535.0f;
    const float theta = u * 2 * 3.14159265f;
    const float z = v * 2 - 1;
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    // The height is folded upwards into 0.2 to 1, so no particle starts out level or downwards;
    // the result is not exactly unit length.
    return {r * std::cos(theta), std::abs(z) * 0.8f + 0.2f, r * std::sin(theta)};
}

}  // namespace

Vec3 ParticleSystem::particlePosition(int index, float t) const {
    const std::uint64_t seed = scatterSeed ? scatterSeed : object().serial();
    // Measured from the object's present position, so moving the object carries the whole burst
    // along. With gravity 10, a particle has dropped 5 m after one second.
    return transform().position() + scatter(seed, index) * (startSpeed * t) -
           Vec3::up() * (0.5f * gravity * t * t);
}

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
        // Playing an effect that already runs neither rewinds it nor forgets its hits.
        if (!system.playing_) {
            system.time_ = 0;
            system.collided_.assign(static_cast<std::size_t>(std::max(system.burstCount, 0)),
                                    false);
        }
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
    const float before = time_;
    time_ += useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
    // Comes before the wrap or stop below, which would lose the end of the path; the time is
    // capped because the run ends at duration.
    if (sendCollisionMessages) collide(before, std::min(time_, duration));
    if (time_ < duration) return;
    if (loop) {
        // Keeps the overshoot: with a duration of 5, a time of 5.02 becomes 0.02. A zero duration
        // would make fmod return NaN.
        time_ = duration > 0 ? std::fmod(time_, duration) : 0.0f;
    } else {
        // Children stop by their own clocks, since their durations may be longer.
        stop(false);
    }
}

// Each particle still flying follows its path over the frame's part of the run.
void ParticleSystem::collide(float from, float to) {
    if (to <= from) return;
    // burstCount can change during a run; resizing keeps the marks of the remaining particles.
    collided_.resize(static_cast<std::size_t>(std::max(burstCount, 0)), false);
    auto& physics = runtime().system<PhysicsWorld>();
    for (int i = 0; i < burstCount; ++i) {
        if (collided_[static_cast<std::size_t>(i)]) continue;
        const auto hit =
            physics.linecast(particlePosition(i, from), particlePosition(i, to), collidesWith);
        if (!hit) continue;
        // Marked before the components are told, so each particle reports at most one hit until
        // the marks are cleared.
        collided_[static_cast<std::size_t>(i)] = true;
        Object& met = hit->collider->object();
        for (Component* component : met.getComponents<Component>()) {
            component->onParticleCollision(object());
        }
    }
}

}  // namespace engine
