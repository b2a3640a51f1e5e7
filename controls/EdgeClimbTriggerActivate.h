#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace game {

// Opens a way up an edge: when anything enters its trigger, the collider it names (the ledge's
// step, switched off until then) is switched on.
class EdgeClimbTriggerActivate : public engine::Component {
public:
    engine::Ref<engine::Collider> triggerToActivate;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
