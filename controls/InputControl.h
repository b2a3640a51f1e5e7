#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Vec2.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerInput.h"
#include "mission/CampaignParts.h"

namespace kit {
class CameraControl;
}

namespace game {

class GameManager;
struct LevelManager;
class VisibleBody;

// The player's input component in every gameplay scene: fills the kit's input record from the
// on-screen buttons (their handlers below), the named axes and buttons of the input settings,
// and the scripted run at the start of campaign levels that ask for one.
class InputControl : public CampaignControls {
public:
    engine::Ref<kit::FPSPlayer> FPSPlayerComponent;
    engine::Ref<VisibleBody> visiblebody;
    // Controls shown while the scope is on and while it is off.
    engine::Ref<engine::Object> ScopeZoomOn;
    engine::Ref<engine::Object> ScopeZoomOff;
    engine::Ref<kit::CameraControl> cameraconroller;

    void start() override;
    void update() override;

    // Fire while held: true on the press, false on the release.
    void FireButton(bool Check) override {
        fireHold = Check;
        fireTap_ = false;
    }
    // A press and release within one frame (a quick tap): fire for the frame that follows.
    void FireTap();
    void Zooming();
    void SwithcWeapon(bool check);
    void SwithcCamera();
    engine::Routine SwitchCameraBack();
    void ThirdPersonShift();
    void FirstPersonShift();
    void GernadeFire(bool Fire) { grenadeHold = Fire; }
    void CrouchAction();
    // Selects weapon slot 1-9; any other index clears every slot request.
    void ChangeWeapon(int index) override;
    void RemoveAllWeapons() override;
    void MoveFarward(bool status);
    void Moveback(bool status) { backHold = status; }
    void MoveLeft(bool status);
    void MoveRight(bool status);
    // Look-joystick curve: x·|x| scaled to a 60-frames-per-second frame.
    float AccelerateInput(float input) const;

    const engine::Methods& methods() const override;

private:
    bool fireTap_ = false;
    int fireTapFrames_ = 0;
    engine::Routine StartUp();
    engine::Routine SwitchCrouch();
    engine::Routine WaitScopeOFF();
    void readDirectionButtons();
    void readSticks();
    void readDpad();
    void readNamedButtons();
    void steerStartRun();
    bool runForward(const LevelManager& level);
    void stopRun();
    engine::Vec2 applyDeadzone(engine::Vec2 v) const;
    void setThirdPersonDistance(float distance);
    void setCameraMovement(bool state);

    bool xbdpLstate = false;
    bool xbdpRstate = false;
    bool xbdpUstate = false;
    bool xbdpDstate = false;
    bool isReached = false;
    bool isThirdPerson = false;
};

}  // namespace game
