#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace kit {

// Turns the player from the look axes of the input record: lookX turns the player object about
// the vertical axis, lookY tilts the view. Sits on the main camera next to CameraControl, which
// places the camera from `pitch` and `orbitYaw`. The game switches it off (setEnabled) while it
// steers the view itself. Look axes are per-frame amounts, so they are not scaled by frame time;
// a paused game does not turn.
class MouseLook : public engine::Component {
public:
    // The look-speed factor: lookX and lookY are degrees at the default speed.
    float sensitivityX = 1;
    float sensitivityY = 1;
    // The player's settings: looking up and down swapped, and the turn through the scope
    // multiplied again (1 keeps a mouse count moving the aim the same share of the picture).
    bool invertY = false;
    float scopeSensitivity = 1;
    float minimumPitch = -80;  // degrees, + looking up
    float maximumPitch = 80;
    engine::Ref<engine::Object> playerObj;

    // Degrees the view turned horizontally this frame (0 while switched off).
    float horizontalDelta = 0;
    // In third person while the player stands still, the camera circles the player instead of
    // turning it; the player turns to the camera's heading once it moves again.
    bool thirdPersonIdleRotation = false;
    float pitch = 0;
    float orbitYaw = 0;

    void update() override;
    void onDisable() override;

    // A shot's recoil: the view tilts up by `degrees` at once and settles back by the same
    // amount at `recovery` degrees per second, whatever the player does meanwhile.
    void kick(float degrees, float recovery);

    // Degrees the view turns per unit of lookX and lookY now: the factor, and through the scope
    // less again, as much as the scope narrows the view.
    float degreesPerUnitX() const { return sensitivityX * scopeFactor(); }
    float degreesPerUnitY() const { return sensitivityY * scopeFactor(); }

private:
    float scopeFactor() const;
    void settleRecoil(float dt);
    bool playerIdleInThirdPerson() const;
    void turnPlayer(float degrees) const;

    float recoilLeft_ = 0;  // degrees of kick not yet settled
    float recoilRecovery_ = 0;
};

}  // namespace kit
