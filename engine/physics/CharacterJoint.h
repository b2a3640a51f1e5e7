#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class btConeTwistConstraint;

namespace engine {

class Rigidbody;

// Joins the Rigidbody on its object to `connectedBody` at `anchor` (a point in its own object's
// space), as a hip, a shoulder or a neck joins a limb to a body: the two may turn apart about the
// anchor, the limb's `axis` (a direction in its own object's space, along the limb) at most
// `swingLimit` degrees off where it was, twisting about itself at most `twistLimit` degrees either
// way. Their placement when both bodies are first in the physics world together is the joint's
// rest; two joined bodies do not collide with each other.
class CharacterJoint : public Component {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    Ref<Rigidbody> connectedBody;
    Vec3 anchor;
    Vec3 axis{0, -1, 0};
    float swingLimit = 45;
    float twistLimit = 20;

    void onEnable() override;
    void onDisable() override;

    // True while the joint holds its bodies together in the physics world.
    bool connected() const { return constraint_ != nullptr; }

private:
    friend class PhysicsWorld;

    Rigidbody* ownBody() const;
    // Used by PhysicsWorld: made once both bodies are in the world, dropped when either leaves.
    btConeTwistConstraint* connect();
    void disconnect();
    btConeTwistConstraint* constraint() const { return constraint_.get(); }
    bool joins(const Rigidbody& body) const;

    std::unique_ptr<btConeTwistConstraint> constraint_;
    bool registered_ = false;
};

}  // namespace engine
