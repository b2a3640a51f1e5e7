#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kit/MouseLook.h"

namespace engine {
class Animation;
class MeshRenderer;
class Object;
class SkinnedMeshRenderer;
}  // namespace engine

namespace kit {
class CameraControl;
class FPSPlayer;
class Walker;
class WeaponSway;
}  // namespace kit

namespace game {

class InputControl;

// The player's own visible body. Every frame it places, turns and scales the body model under
// the camera and picks the clips the body and its shadow copy play from the walker's movement
// state: behind and below the camera in first person (the shadow copy only casts shadows),
// the whole body, turned smoothly, in third person. Sits on the body model.
class VisibleBody : public engine::Component {
public:
    engine::Ref<engine::Object> playerObj;
    engine::Ref<engine::Object> weaponObj;
    engine::Ref<engine::Object> objectWithAnims;
    engine::Ref<engine::Object> Pilot;
    engine::Ref<engine::Animation> AnimationComponent;
    engine::Ref<engine::Animation> AnimationComponentPilot;
    engine::Ref<engine::Animation> AnimationComponentShadow;
    engine::Ref<InputControl> InputComponent;
    engine::Ref<kit::Walker> walkerComponent;
    engine::Ref<kit::FPSPlayer> FPSPlayerComponent;
    engine::Ref<kit::WeaponSway> GunSwayComponent;
    engine::Ref<kit::MouseLook> SmoothMouseLookComponent;
    engine::Ref<kit::CameraControl> CameraControlComponent;

    float modelStandScale = 1.4f;
    float modelCrouchScale = 1.1f;
    float modelScaleAmt = 1.1f;
    float tpMeshScale = 0.95f;
    float modelPitch = -7;
    float modelPitchRun = -20;
    float modelPitchAmt = 0;
    float modelForward = -0.35f;
    float modelForwardCrouch = -0.3f;
    float modelForwardSwimming = -0.65f;
    float modelForwardAmt = 0;
    float modelUpFP = 1.8f;
    float modelUp = 1.8f;
    float modelUpCrouchFP = 1.1f;
    float modelUpCrouch = 1.1f;
    float modelUpRun = 1.1f;
    float modelUpAmt = 0;
    float verticalPos = 0;
    float tempPosX = 0;
    float tempPosZ = 0;
    float walkAnimSpeed = 1.27f;
    float crouchWalkAnimSpeed = 0.84f;
    float sprintAnimSpeed = 2;
    float speedMax = 0;
    float speedAmt = 1;
    float strafeAngle = 40;
    float rotAngleAmt = 40;
    float jumpAngle = 30;
    float crouchAngle = 5;
    float idleAngle = -35;
    float idleRight = -0.15f;
    float crouchRight = -0.12f;
    float modelRightMod = 0;
    engine::Vec3 tempBodyAngles;
    engine::Vec3 tempBodyPosition;
    engine::Vec3 tempSmoothedPos;
    float smoothedTurnAmt = 0;
    engine::Ref<engine::SkinnedMeshRenderer> shadowSkinnedMesh;
    engine::Ref<engine::Object> accMesh;
    engine::Vec3 tpMeshPos;
    engine::Vec3 fpShadowMeshPos;
    engine::Ref<engine::MeshRenderer> weaponMesh;
    engine::Ref<engine::SkinnedMeshRenderer> fpSkinnedMesh;
    bool meshState1 = false;
    bool meshState2 = false;
    engine::Vec3 dampvel;
    float slerpSpeed = 14;
    float slerpSpeedAmt = 14;
    float smoothTime = 0.01f;
    float speedUpTime = 30;

    void start() override;
    void update() override { dOUpdate(); }
    void dOUpdate();

    // Switches the mouse-look on or off while a scripted run steers the view.
    void CameraMovement(bool state);
    void RunatStart();
    void SwithcTPStoFPS();
    void SwithcFPStoTPS();

    const engine::Methods& methods() const override;

private:
    struct Frame;

    void firstPerson(const Frame& f);
    void thirdPerson(const Frame& f);
    void enterFirstPerson();
    void enterThirdPerson();
    void smoothFollow(float sdt);
    void airStep(const Frame& f, float forwardTarget, float upTarget);
    void movement(const Frame& f);
    void walking(const Frame& f);
    void standingOrStrafing(const Frame& f);
    void turningOrIdle(const Frame& f);
    void diagonalLean(const Frame& f);

    // Both bodies: the main one and the shadow copy.
    void crossFade(const std::string& clip, float seconds) const;
    void setSpeed(const std::string& clip, float speed) const;
    // The shadow copy follows the main body's clip and its place in it.
    void sync(const std::string& clip) const;
    engine::Transform* shadowParent() const;
};

}  // namespace game
