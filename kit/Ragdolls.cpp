#include "kit/Ragdolls.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"

namespace kit {

namespace {
// Shares of a limb's speed and spin lost each second: enough for a body to settle within a few
// seconds and go to sleep, too little to make it float down.
constexpr float kLimbDamping = 0.05f;
constexpr float kLimbSpinDamping = 0.6f;

void freeze(engine::Object& figure) {
    for (auto* joint : figure.getComponentsInChildren<engine::CharacterJoint>()) {
        joint->setEnabled(false);
    }
    for (auto* body : figure.getComponentsInChildren<engine::Rigidbody>()) {
        body->setIsKinematic(true);
    }
}
}  // namespace

void Ragdolls::admit(engine::Object& figure) {
    std::erase_if(moving_, [](const engine::Ref<engine::Object>& ragdoll) { return !ragdoll; });
    moving_.emplace_back(figure);
    while (moving_.size() > kMoving) {
        if (moving_.front()) freeze(*moving_.front());
        moving_.pop_front();
    }
}

void goLimp(engine::Object& figure, engine::Vec3 velocity, engine::Rigidbody* hitBody,
            engine::Vec3 push) {
    for (auto* body : figure.getComponentsInChildren<engine::Rigidbody>(true)) {
        body->setIsKinematic(false);
        body->setUseGravity(true);
        body->setDamping(kLimbDamping, kLimbSpinDamping);
        body->setVelocity(velocity);
    }
    for (auto* joint : figure.getComponentsInChildren<engine::CharacterJoint>(true)) {
        joint->setEnabled(true);
    }
    if (hitBody) hitBody->addForce(push, engine::ForceMode::Impulse);
    figure.runtime().state<Ragdolls>().admit(figure);
}

}  // namespace kit
