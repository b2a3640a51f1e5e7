/*
 * Simulates short-lived particles in one fixed-capacity vector and turns them into quads. A step
 * ages, slows, pulls and moves each particle, then removes the finished ones; drawing blends
 * colour and size by the share of life spent and sorts the quads into an additive and a blended
 * list. Both lists are added to, not cleared, so the caller empties them between frames.
 */
#include "client/effects/Particles.h"

#include <algorithm>

namespace client {

namespace {

engine::Color mixed(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticlePool::spawn(const Particle& particle) {
    if (particles_.size() < kCapacity) {
        if (particles_.empty()) particles_.reserve(kCapacity);
        particles_.push_back(particle);
        return;
    }
    // Full: the particle nearest the end of its life gives up its slot.
    auto oldest = std::max_element(
        particles_.begin(), particles_.end(),
        [](const Particle& a, const Particle& b) { return a.age / a.life < b.age / b.life; });
    *oldest = particle;
}

void ParticlePool::step(float seconds) {
    if (seconds <= 0) return;
    for (Particle& p : particles_) {
        p.age += seconds;
        // Held at 0 so that a long step stops a particle instead of reversing it: drag 3 over 0.5
        // s would give a factor of -0.5.
        p.velocity = p.velocity * std::max(0.0f, 1 - p.drag * seconds);
        p.velocity.y -= p.gravity * seconds;
        // Uses the velocity just slowed and pulled, so the order of these lines is part of the
        // motion.
        p.position = p.position + p.velocity * seconds;
    }
    // Age is checked after the move, so what stays has age below life and a share of life below 1
    // when drawn.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticlePool::draw(engine::Vec3 eye, engine::Vec3 right, engine::Vec3 up,
                        std::vector<BillboardVertex>& additive,
                        std::vector<BillboardVertex>& blended) const {
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        const engine::Color color = mixed(p.color, p.endColor, t);
        const float half = 0.5f * (p.size + (p.endSize - p.size) * t);
        auto& out = p.additive ? additive : blended;
        if (p.shape == ParticleShape::Streak) {
            // From where it was a moment ago to where it is: as long as its speed.
            const engine::Vec3 tail = p.position - p.velocity * 0.02f;
            // Square to both the flight and the line to the eye, which turns the streak's flat
            // side to the viewer.
            const engine::Vec3 side =
                cross(p.position - tail, eye - p.position).normalized() * half;
            // A particle at rest or flying straight at the eye has no such side; it falls through
            // to the camera-facing quad below.
            if (side.length() > 0) {
                engine::Color faded = color;
                faded.a = 0;
                addQuad(out, {tail - side, p.position - side, p.position + side, tail + side},
                        faded, color, 0);
                continue;
            }
        }
        const engine::Vec3 r = right * half, u = up * half;
        addQuad(out,
                {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u},
                color, color, p.shape == ParticleShape::Chip ? 0.0f : 1.0f);
    }
}

}  // namespace client
