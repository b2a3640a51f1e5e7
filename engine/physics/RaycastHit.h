#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One hit of a physics query. The pointers are valid for the frame in which the query ran
// (until the end-of-frame removal of destroyed objects); keep a Ref to hold on to them longer.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;  // metres from the query's origin
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the transform of the collider's object
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any
};

}  // namespace engine
