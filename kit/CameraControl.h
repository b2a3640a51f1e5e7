#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace kit {

// Places the main camera after every frame: at the player's eye (following the lean) in first
// person, or `thirdPersonDistance` behind and slightly above it in third person, pulled in when
// a wall is in the way. It also sets the camera's field of view: the current weapon's zoom
// field of view while the player looks through the sights in first person, else `normalFOV`.
// Sits on the main camera with engine::Camera and MouseLook.
class CameraControl : public engine::Component {
public:
    engine::Ref<engine::Object> playerObj;
    engine::Ref<engine::Object> weaponObj;
    // Where opponents aim: a point on the player's chest that follows crouching.
    engine::Ref<engine::Object> TargetPos;

    // 0 is first person; the game sets 3.75 for third person.
    float thirdPersonDistance = 0;
    float distanceChangeRate = 15;    // metres per second while switching
    float positionSmoothTime = 0.1f;  // seconds the body view takes to follow the player
    float normalFOV = 60;
    float fovChangeRate = 400;                        // degrees per second
    engine::Vec3 thirdPersonOffset{0.35f, 0.35f, 0};  // right and up of the eye, metres
    float cameraRadius = 0.2f;                        // kept from walls in third person

    bool thirdPerson = false;
    float camModeSwitchedTime = 0;  // scaled time of the last switch to third person
    float currentDistance = 0;

    void lateUpdate() override;
    // The field of view the camera moves to: the weapon's zoom through the sights, else normal.
    float targetFieldOfView() const;

private:
    void updateMode();
    engine::Vec3 placeBehind(engine::Vec3 eye, engine::Quat view) const;
};

}  // namespace kit
