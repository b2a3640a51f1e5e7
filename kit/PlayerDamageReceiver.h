#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace kit {

// The damage entry of the player's body collider (on the player layer): passes the damage to the
// FPSPlayer on its object or a parent and remembers who hit last, for hit indicators.
class PlayerDamageReceiver : public engine::Component {
public:
    engine::Ref<engine::Object> lastAttacker;
    bool lastHitWasMelee = false;
    double lastHitTime = -1;  // scaled time; -1 before the first hit

    // `attacker` may be null (a blast, a fall).
    void applyDamage(float amount, engine::Transform* attacker = nullptr, bool melee = false);
};

}  // namespace kit
