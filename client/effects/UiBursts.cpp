/*
 * Works out a burst's sparks from its clock alone: place, size, turn and colour are formulas of
 * the burst's time and of three numbers hashed from its seed and the spark's index. Nothing is
 * kept between frames, so the same time gives the same picture. The sparks are appended to `out`,
 * and a burst that is not playing adds none.
 */
#include "client/effects/UiBursts.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace client {

namespace {

// Three numbers in [0, 1) of spark `index` of burst `seed`, the same every frame.
struct Draw {
    float a, b, c;
};

Draw drawOf(std::uint64_t seed, int index) {
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(index + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const auto share = [&](int shift) {
        // Twenty bits at shifts 0, 20 and 40, so the three numbers share no bits; dividing by 2^20
        // keeps them below 1.
        return static_cast<float>((z >> shift) & 0xFFFFF) / static_cast<float>(0x100000);
    };
    return {share(0), share(20), share(40)};
}

}  // namespace

void addUiBurst(const engine::ParticleSystem& burst, engine::Rect rect, float scale,
                std::vector<UiSpark>& out) {
    if (!burst.isPlaying() || burst.burstCount <= 0 || burst.duration <= 0) return;
    const float t = burst.time();
    const float life = std::min(1.0f, t / burst.duration);
    // A seed of 0 means none was set; the object's serial then tells one burst's scatter from
    // another's.
    const std::uint64_t seed = burst.scatterSeed ? burst.scatterSeed : burst.object().serial();
    const engine::Vec2 middle = rect.center();
    for (int i = 0; i < burst.burstCount; ++i) {
        const Draw d = drawOf(seed, i);
        const float angle = d.a * 6.2831853f;
        const float speed = burst.startSpeed * (0.45f + 0.55f * d.b) * scale;
        const engine::Vec2 at{
            middle.x + std::cos(angle) * speed * t,
            middle.y + std::sin(angle) * speed * t - 0.5f * burst.gravity * scale * t * t};
        // A spark starts at 0.7 to 1.3 of the burst's size and shrinks to half of that by the end
        // of its life.
        const float half = 0.5f * burst.startSize * scale * (1 - 0.5f * life) * (0.7f + 0.6f * d.c);
        const float turn = d.c * 6.2831853f + t * (4 + 6 * d.a);
        const engine::Vec2 x{std::cos(turn) * half, std::sin(turn) * half};
        // The other axis is `x` turned a quarter and cut to 0.6, which makes the diamond longer
        // one way.
        const engine::Vec2 y{-x.y * 0.6f, x.x * 0.6f};
        engine::Color color = burst.startColor;
        // Every other one catches the light.
        if (i % 2)
            color = {0.5f + 0.5f * color.r, 0.5f + 0.5f * color.g, 0.5f + 0.5f * color.b, color.a};
        // Falls slowly at first: halfway through its life a spark still has 0.75 of its alpha.
        color.a *= 1 - life * life;
        out.push_back({{{at.x - x.x, at.y - x.y},
                        {at.x + y.x, at.y + y.y},
                        {at.x + x.x, at.y + x.y},
                        {at.x - y.x, at.y - y.y}},
                       color});
    }
}

}  // namespace client
