#pragma once

#include <cstdint>
#include <vector>

#include "client/WorldBatches.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace client {

// How a particle is drawn: a soft disc facing the view (dust, smoke, fire), a square chip
// (splinters, debris, blood drops) or a streak along its flight (sparks, a spent case).
enum class ParticleShape : std::uint8_t { Disc, Chip, Streak };

struct Particle {
    engine::Vec3 position;
    engine::Vec3 velocity;  // metres per second
    float life = 1;         // seconds
    float age = 0;
    float size = 0.1f, endSize = 0.1f;  // metres across, at birth and at the end of its life
    engine::Color color, endColor;      // sRGB with alpha; the alpha fades to endColor's
    float gravity = 0;                  // metres per second squared, pulling down
    float drag = 0;                     // share of the speed lost per second
    ParticleShape shape = ParticleShape::Disc;
    bool additive = false;  // adds light (fire, sparks) instead of covering what is behind
};

// The effects' particles, a fixed number at most: a burst past the cap takes the slots of the
// oldest ones, so a long firefight costs the same as a short one and allocates nothing.
class ParticlePool {
public:
    static constexpr std::size_t kCapacity = 1500;

    void spawn(const Particle& particle);
    // Moves every particle on by `seconds` and drops those whose life is over.
    void step(float seconds);
    // Camera-facing quads of the living particles, added to the additive and blended lists.
    void draw(engine::Vec3 eye, engine::Vec3 right, engine::Vec3 up,
              std::vector<BillboardVertex>& additive, std::vector<BillboardVertex>& blended) const;
    std::size_t size() const { return particles_.size(); }
    void clear() { particles_.clear(); }

private:
    std::vector<Particle> particles_;
};

}  // namespace client
