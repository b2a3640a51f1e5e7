/*
 * Stores the owning component in a Bullet object's user pointer and its kind in the user index, so
 * that contacts and query hits can be traced back to a collider, body or layer.
 */
#include "engine/physics/CollisionOwner.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
constexpr int kColliderOwner = 1;
constexpr int kBodyOwner = 2;

Component& ownerOf(const btCollisionObject& object) {
    return *static_cast<Component*>(object.getUserPointer());
}
}  // namespace

void setOwner(btCollisionObject& object, Collider& collider) {
    // ownerOf reads the void pointer back as a Component, so it must be stored as one; the address
    // of the derived object may differ.
    object.setUserPointer(static_cast<Component*>(&collider));
    object.setUserIndex(kColliderOwner);
}

void setOwner(btCollisionObject& object, Rigidbody& body) {
    object.setUserPointer(static_cast<Component*>(&body));
    object.setUserIndex(kBodyOwner);
}

bool isBodyObject(const btCollisionObject& object) {
    return object.getUserIndex() == kBodyOwner;
}

Rigidbody* bodyOf(const btCollisionObject& object) {
    return isBodyObject(object) ? static_cast<Rigidbody*>(&ownerOf(object)) : nullptr;
}

Collider* colliderOf(const btCollisionObject& object, int childIndex) {
    if (!isBodyObject(object)) return static_cast<Collider*>(&ownerOf(object));
    // The child index is used directly on parts(), so the compound's children must keep that
    // order. An index outside it, such as -1, gives nullptr.
    const auto& parts = bodyOf(object)->parts();
    if (childIndex < 0 || childIndex >= static_cast<int>(parts.size())) return nullptr;
    return parts[static_cast<std::size_t>(childIndex)];
}

int layerOf(const btCollisionObject& object) {
    return ownerOf(object).object().layer();
}

bool isTriggerObject(const btCollisionObject& object) {
    return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

bool queryAccepts(const btCollisionObject& object, LayerMask mask, bool includeTriggers) {
    if (!includeTriggers && isTriggerObject(object)) return false;
    return mask.contains(layerOf(object));
}

}  // namespace engine
