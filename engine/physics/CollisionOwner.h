#pragma once

#include "engine/physics/LayerMask.h"

class btCollisionObject;

namespace engine {

class Collider;
class Component;
class Rigidbody;

// Links a Bullet collision object back to the component it stands for: a static collider's own
// object, or a rigid body whose compound shape holds the body's colliders as children.
void setOwner(btCollisionObject& object, Collider& collider);
void setOwner(btCollisionObject& object, Rigidbody& body);
// `childIndex` picks the part of a body's compound shape that Bullet reported.
Collider* colliderOf(const btCollisionObject& object, int childIndex);
int layerOf(const btCollisionObject& object);
bool isTriggerObject(const btCollisionObject& object);
bool isBodyObject(const btCollisionObject& object);
// The body a body object stands for; nullptr for a static collider's object.
Rigidbody* bodyOf(const btCollisionObject& object);
// The filter every query applies before Bullet tests a shape.
bool queryAccepts(const btCollisionObject& object, LayerMask mask, bool includeTriggers);

}  // namespace engine
