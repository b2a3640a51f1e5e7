#pragma once

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "kit/Blast.h"
#include "kit/PhysicsLayers.h"

namespace kit {

// A mine: a trigger collider on its object sets it off when something on `triggerLayers`
// (the player, characters) enters, and so does any damage. It blasts at once and vanishes.
class MineObject : public engine::Component {
public:
    BlastSettings blast{150, 5, 15};
    engine::LayerMask triggerLayers = layers::kMineTriggers;
    bool detonated = false;

    void onTriggerEnter(engine::Collider& other) override;
    void applyDamage(float amount);
    void detonate();
};

}  // namespace kit
