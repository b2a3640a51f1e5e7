/*
 * On any trigger entry, enables the linked collider if one is set.
 */
#include "controls/EdgeClimbTriggerActivate.h"

namespace game {

void EdgeClimbTriggerActivate::onTriggerEnter(engine::Collider& /*other*/) {
    if (triggerToActivate) triggerToActivate->setEnabled(true);
}

}  // namespace game
