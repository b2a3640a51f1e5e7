#pragma once

#include "engine/core/Component.h"

namespace kit {

// The damage entry of the lean collider (on the lean layer), the head that sticks out while the
// player leans: passes the damage to the FPSPlayer among its parents.
class LeanColliderReceiver : public engine::Component {
public:
    void applyDamage(float amount);
};

}  // namespace kit
