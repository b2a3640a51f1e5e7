/*
 * Keeps surface marks in a vector that grows to its capacity and from then on serves as a ring,
 * with `oldest_` the slot the next mark overwrites. Stepping ages the marks and removes the
 * finished ones, straightening the ring first; drawing turns each one left into a quad that lies
 * on its surface.
 */
#include "client/effects/Decals.h"

#include <algorithm>
#include <cmath>

#include "client/effects/Particles.h"

namespace client {

namespace {

// Lifted this far off the surface, a mark does not flicker into it.
constexpr float kLift = 0.01f;

}  // namespace

void Decals::add(engine::Vec3 at, engine::Vec3 normal, float size, engine::Color color) {
    const Mark mark{at, normal.normalized(), size, color};
    if (marks_.size() < kCapacity) {
        if (marks_.empty()) marks_.reserve(kCapacity);
        marks_.push_back(mark);
        return;
    }
    marks_[oldest_] = mark;
    oldest_ = (oldest_ + 1) % kCapacity;
}

void Decals::step(float seconds) {
    if (seconds <= 0) return;
    for (Mark& mark : marks_) mark.age += seconds;
    // The marks are in the order made, bar the ring's turn: the gone ones are the oldest.
    const auto gone = std::count_if(marks_.begin(), marks_.end(),
                                    [](const Mark& mark) { return mark.age >= kSeconds; });
    if (gone == 0) return;
    // Brings the oldest mark to the front, so that the first `gone` marks are the expired ones.
    // Below capacity `oldest_` is 0 and nothing moves.
    std::rotate(marks_.begin(), marks_.begin() + static_cast<std::ptrdiff_t>(oldest_),
                marks_.end());
    // `add` appends again after the erase, so the ring must start from slot 0 once more.
    oldest_ = 0;
    marks_.erase(marks_.begin(), marks_.begin() + gone);
}

void Decals::draw(std::vector<BillboardVertex>& out) const {
    for (const Mark& mark : marks_) {
        const engine::Vec3 n = mark.normal.sqrLength() > 0 ? mark.normal : engine::Vec3::up();
        // A cross product with a nearly parallel axis would shrink to nothing, so a floor or
        // ceiling takes the x axis instead of up.
        const engine::Vec3 across =
            std::abs(n.y) < 0.9f ? engine::Vec3::up() : engine::Vec3{1, 0, 0};
        const engine::Vec3 t = cross(n, across).normalized() * (0.5f * mark.size);
        const engine::Vec3 b = cross(n, t);
        const engine::Vec3 c = mark.at + n * kLift;
        engine::Color color = mark.color;
        // Full strength up to age 8, then a straight fade: at age 10, (12 - 10) / 4 leaves half.
        color.a *= std::clamp((kSeconds - mark.age) / kFadeSeconds, 0.0f, 1.0f);
        addQuad(out, {c - t - b, c + t - b, c + t + b, c - t + b}, color, color, 1);
    }
}

}  // namespace client
