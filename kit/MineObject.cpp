/*
 * Sets off a blast when a matching layer enters or damage of any amount arrives.
 */
#include "kit/MineObject.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"

namespace kit {

void MineObject::onTriggerEnter(engine::Collider& other) {
    if (triggerLayers.contains(other.object().layer())) detonate();
}

void MineObject::applyDamage(float /*amount*/) {
    detonate();
}

void MineObject::detonate() {
    if (detonated) return;
    // Set before the blast, so damage coming back from it cannot detonate this mine again.
    detonated = true;
    detonateBlast(runtime(), transform().position(), blast, &object());
    removeFromPlay(object());
}

}  // namespace kit
