#pragma once

#include <cstddef>
#include <deque>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

namespace kit {

// The ragdolls of a scene that still move: runtime.state<Ragdolls>(). Each falling limb costs
// the physics step, so no more than kMoving fall at once; admitting another freezes the oldest
// where it lies (its bodies kinematic, its joints let go), by then long at rest. A ragdoll at rest
// sleeps in Bullet and costs nothing until something touches it.
class Ragdolls {
public:
    static constexpr std::size_t kMoving = 8;

    void admit(engine::Object& figure);
    std::size_t moving() const { return moving_.size(); }

private:
    std::deque<engine::Ref<engine::Object>> moving_;
};

// Lets a figure fall as a ragdoll: the rigid bodies among its children simulated under gravity
// at `velocity` and slowed as limbs are, the character joints among them holding, and `hitBody`
// (one of them, or null) given the impulse `push`. Admitted to the scene's Ragdolls.
void goLimp(engine::Object& figure, engine::Vec3 velocity, engine::Rigidbody* hitBody,
            engine::Vec3 push);

}  // namespace kit
