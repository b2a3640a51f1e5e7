#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "kit/PhysicsLayers.h"

namespace engine {
class Object;
}

namespace kit {

struct InputRecord;

// Moves the player object from the input record over the physics ground: walking, sprinting,
// crouching and lying prone (toggled by pulses of crouchHold and proneHold), jumping, leaning
// and falling. The object's position is the eye point, `eyeHeight` above the ground; the
// capsule collider on the same object is resized to match. Walls on `groundMask` stop the
// player and let it slide along them.
class Walker : public engine::Component {
public:
    float walkSpeed = 4;  // metres per second
    float sprintSpeed = 7;
    float crouchSpeed = 2;
    float proneSpeed = 0.8f;
    float zoomSpeedFactor = 0.5f;  // applied while looking through the sights
    float standingHeight = 1.8f;   // eye above the ground
    float crouchHeight = 1.1f;
    float proneHeight = 0.4f;
    float heightChangeRate = 3;  // metres per second when crouching or rising
    float jumpSpeed = 4.5f;
    float gravity = 9.81f;
    float radius = 0.4f;
    float groundSnap = 0.3f;  // steps down this high stay grounded
    float leanDistance = 0.4f;
    float leanRate = 4;  // full lean in 1/leanRate s
    engine::LayerMask groundMask = layers::kPlayerView;
    engine::Ref<engine::Object> leanObj;  // moved sideways by the lean; carries the lean collider

    // State, read by the game's body view and by opponents.
    float forwardInput = 0;   // -1 to 1
    float sidewaysInput = 0;  // -1 to 1, + right
    bool crouched = false;
    bool prone = false;
    bool sprinting = false;
    bool grounded = false;
    // There are no water volumes in this kit; both stay false.
    bool holdingBreath = false;
    bool swimming = false;
    bool risingFromProne = false;
    bool risingFromCrouch = false;
    float eyeHeight = 1.8f;
    float leanAmount = 0;     // -1 full left to 1 full right
    float verticalSpeed = 0;  // metres per second, + up

    void update() override;

    // True when the player moves under its own input this frame.
    bool moving() const { return forwardInput != 0 || sidewaysInput != 0; }
    float targetHeight() const;

private:
    void readInput(const InputRecord* input, bool zoomed);
    void toggleStance(const InputRecord& input);
    void updateHeight(float dt);
    void updateLean(const InputRecord* input, float dt);
    engine::Vec3 horizontalStep(float dt, bool zoomed) const;
    engine::Vec3 blocked(engine::Vec3 from, engine::Vec3 step) const;
    void moveVertically(engine::Vec3& position, float dt);
    void fitCapsule() const;

    bool crouchWasHeld_ = false;
    bool proneWasHeld_ = false;
    bool jumpRequested_ = false;
};

}  // namespace kit
