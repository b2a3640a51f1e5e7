#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace kit {

// One hit on a body part, scaled by the part's multiplier.
struct BodyPartHit {
    float damage = 0;
    engine::Vec3 direction;
    engine::Vec3 attackerPosition;
    engine::Ref<engine::Object> attacker;
    bool fromPlayer = false;
    bool explosion = false;
};

// The damage entry of one collider of a character's body (a limb of a ragdoll): scales the
// damage by `damageMultiplier` (a head takes more) and hands it to `forward`, which whoever
// builds the character points at the character's own damage receiver.
class BodyPartReceiver : public engine::Component {
public:
    float damageMultiplier = 1;
    std::function<void(const BodyPartHit&)> forward;
    float damageTaken = 0;  // total after the multiplier

    void applyDamage(float damage, engine::Vec3 direction, engine::Vec3 attackerPosition,
                     engine::Transform* attacker, bool fromPlayer, bool explosion);
};

}  // namespace kit
