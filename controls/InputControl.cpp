/*
 * Gathers on-screen buttons, sticks, direction pad and named buttons into the inherited input
 * fields once a frame, and drives the scripted run that opens some levels. Touch handlers write
 * hold fields between updates; update turns them into movement axes, reads the devices, and lets
 * the start run act last, so what the run holds wins over that frame's reads and moves the player
 * from the next update on. isReached records that the run is over, or that there is none, and
 * StartUp checks it before locking the look.
 */
#include "controls/InputControl.h"

#include <cmath>

#include "controls/VisibleBody.h"
#include "engine/core/Runtime.h"
#include "hud/UIController.h"
#include "kit/CameraControl.h"
#include "mission/GameManager.h"
#include "profile/LookSpeed.h"
#include "profile/Settings.h"

namespace game {

namespace {

constexpr float kThirdPersonDistance = 3.75f;

// One axis of the direction pad: `positive` is right (or up), `negative` left (or down). The
// latches keep a press flag true for the first frame of a hold only.
struct DpadAxis {
    bool& negativeHold;
    bool& positiveHold;
    bool& negativePress;
    bool& positivePress;
    bool& negativeLatch;
    bool& positiveLatch;

    // Only the sign of the axis counts. Held right for three frames, the press flag reads true,
    // false, false. The centre clears both latches, so the next push is a press again; a swing
    // straight across clears the opposite latch to the same effect.
    void read(const engine::Input& input, std::string_view axis) const {
        if (input.axis(axis) > 0) {
            negativeHold = false;
            positiveHold = true;
            negativeLatch = false;
            positivePress = !positiveLatch;
            positiveLatch = true;
            return;
        }
        positiveHold = false;
        if (input.axis(axis) < 0) {
            negativeHold = true;
            positiveLatch = false;
            negativePress = !negativeLatch;
            negativeLatch = true;
            return;
        }
        negativeHold = false;
        negativePress = positivePress = false;
        negativeLatch = positiveLatch = false;
    }
};

// Opposite buttons held together cancel to 0.
float buttonAxis(bool negative, bool positive) {
    if (negative == positive) return 0;
    return positive ? 1.0f : -1.0f;
}

}  // namespace

void InputControl::start() {
    LookSpeed::apply(runtime());
    Settings::applyToPlayer(runtime());
    startRoutine("StartUp", StartUp());
}

engine::Routine InputControl::StartUp() {
    FPSPlayerComponent = object().getComponent<kit::FPSPlayer>();
    // Updates go on during this wait, so a scene without a start run has normally set isReached by
    // its end and keeps its look free.
    co_await engine::seconds(2);
    // A start run that already ended (the briefing closed early) has handed the look back.
    if (!isReached) setCameraMovement(false);
    const GameManager* manager = GameManager::Instance(runtime());
    const LevelManager* level = manager ? manager->currentLayout() : nullptr;
    if (FPSPlayerComponent && level) {
        FPSPlayerComponent->hitPoints = level->Health;
        // The HUD's bar measures against the level's health, not the kit's default.
        if (auto* ui = UIController::Instance(runtime())) ui->MaxHealth = level->Health;
    }
}

void InputControl::FireTap() {
    fireHold = true;
    fireTap_ = true;
    fireTapFrames_ = 0;
}

void InputControl::update() {
    // The first update after a tap only counts it (0 becomes 1) and keeps fireHold set; the second
    // clears it. FireButton drops fireTap_, so a real hold is not cut short here.
    if (fireTap_ && fireTapFrames_++ >= 1) {
        fireHold = false;
        fireTap_ = false;
    }
    // While the player is missing or restarting, only firing is forced off; the fields read below
    // keep their last values.
    if (!FPSPlayerComponent || FPSPlayerComponent->restarting) {
        fireHold = false;
    } else {
        readDirectionButtons();
        readSticks();
        readDpad();
        readNamedButtons();
    }
    steerStartRun();
}

void InputControl::readDirectionButtons() {
    moveXButton = buttonAxis(leftHold, rightHold);
    moveYButton = buttonAxis(backHold, forwardHold);
}

void InputControl::readSticks() {
    const engine::Input& input = runtime().input();
    moveInput = applyDeadzone({input.axis("Joystick Move X"), input.axis("Joystick Move Y")});
    lookInput = applyDeadzone({input.axis("Joystick Look X"), input.axis("Joystick Look Y")});
    // Buttons and stick add up unclamped: the right button with the stick at 0.5 gives 1.5.
    // readDirectionButtons has to run first so that moveXButton and moveYButton are this frame's.
    moveX = moveXButton + moveInput.x;
    moveY = moveYButton + moveInput.y;
    lookX = input.axisRaw("Mouse X") + AccelerateInput(lookInput.x) * stickLookSpeed;
    lookY = input.axisRaw("Mouse Y") + AccelerateInput(lookInput.y) * stickLookSpeed;
}

void InputControl::readDpad() {
    const engine::Input& input = runtime().input();
    DpadAxis{xboxDpadLeftHold,   xboxDpadRightHold, xboxDpadLeftPress,
             xboxDpadRightPress, xbdpLstate,        xbdpRstate}
        .read(input, "Xbox Dpad X");
    DpadAxis{xboxDpadDownHold, xboxDpadUpHold, xboxDpadDownPress,
             xboxDpadUpPress,  xbdpDstate,     xbdpUstate}
        .read(input, "Xbox Dpad Y");
}

void InputControl::readNamedButtons() {
    const engine::Input& input = runtime().input();
    mouseWheel = input.axis("Mouse Scroll Wheel");
    reloadPress = input.buttonDown("Reload");
    fireModePress = input.buttonDown("Fire Mode");
    jumpHold = input.button("Jump");
    jumpPress = input.buttonDown("Jump");
    leanLeftHold = input.button("Lean Left");
    leanRightHold = input.button("Lean Right");
    useHold = input.button("Use");
    usePress = input.buttonDown("Use");
    usePressUp = input.buttonUp("Use");
    meleePress = input.buttonDown("Melee Attack");
    flashlightPress = input.buttonDown("Toggle Flashlight");
    holsterPress = input.buttonDown("Holster Weapon");
    dropPress = input.buttonDown("Drop Weapon");
    bulletTimePress = input.buttonDown("Bullet Time");
    deadzonePress = input.buttonDown("Toggle Deadzone Aiming");
    helpPress = input.buttonDown("Help");
    menuPress = input.buttonDown("Main Menu");
    pausePress = input.buttonDown("Pause");
    selectPrevPress = input.buttonDown("Select Previous Weapon");
    selectGrenPress = input.buttonDown("Select Next Grenade");
    // A mouse's right button or a pad's trigger works the scope like its on-screen button.
    if (input.buttonDown("Zoom")) Zooming();
    // A key or a pad's stick press works the walker as the touch buttons do: crouch pulses a
    // toggle, sprint is held. Only their edges are read, so a touch button's own sprint holds.
    if (input.buttonDown("Crouch")) CrouchAction();
    if (input.buttonDown("Sprint")) sprintHold = true;
    if (input.buttonUp("Sprint")) sprintHold = false;
    if (input.keyDown(engine::Key::Alpha1)) ChangeWeapon(1);
    if (input.keyDown(engine::Key::Alpha2)) ChangeWeapon(2);
}

// A scene without a level manager (a hunting mission) behaves like a level without a start run.
void InputControl::steerStartRun() {
    const GameManager* manager = GameManager::Instance(runtime());
    // After game over the holds stay as the run or the player left them.
    if (manager && manager->isGameOverCalled) return;
    const LevelManager* level = manager ? manager->currentLayout() : nullptr;
    if (level && level->isRunAtStart) {
        // A non-null level implies a non-null manager. On a run level, stopRun is reached only
        // when a started run gets false from runForward: at the finish, or for want of a player or
        // finish point.
        if (manager->isStartRunning && !isReached && runForward(*level)) return;
        if (isReached || !manager->isStartRunning) return;
    }
    stopRun();
}

// The run heads toward lower z: with StartMovePoint at z 10, a player at 25 keeps running and one
// at 9.9 has arrived.
bool InputControl::runForward(const LevelManager& level) {
    if (!FPSPlayerComponent || !level.StartMovePoint) return false;
    const float playerZ = FPSPlayerComponent->transform().localPosition().z;
    if (playerZ < level.StartMovePoint->transform().position().z) return false;
    // Set again each frame, after the button reads, so letting go of a sprint or forward button
    // cannot interrupt the run.
    sprintHold = forwardHold = true;
    toggleCameraHold = toggleCameraDown = true;
    setThirdPersonDistance(kThirdPersonDistance);
    return true;
}

// Runs every frame once there is no run (or it ended); only the first time does it release
// what the run held, so a direction button the player holds keeps acting.
void InputControl::stopRun() {
    // Stays ahead of the guard so that each call hands the look back, even after the holds were
    // released.
    setCameraMovement(true);
    if (isReached) return;
    // The run's end gives back the first-person view, unless the player chose the third.
    if (!isThirdPerson) setThirdPersonDistance(0);
    sprintHold = forwardHold = false;
    isReached = true;
    toggleCameraHold = toggleCameraDown = false;
}

// Cuts on the stick's length, not per axis, so the direction is kept, then rescales the rest to
// begin at 0 instead of jumping. With a deadzone of 0.2, length 0.6 becomes (0.6 - 0.2) / 0.8 =
// 0.5, and full tilt stays 1.
engine::Vec2 InputControl::applyDeadzone(engine::Vec2 v) const {
    const float magnitude = std::sqrt(v.x * v.x + v.y * v.y);
    if (magnitude < deadzone) return {};
    return v * ((magnitude - deadzone) / (1 - deadzone) / magnitude);
}

float InputControl::AccelerateInput(float input) const {
    return input * 0.25f * (std::fabs(input) * 4) * runtime().time().smoothDeltaTime * 60;
}

// In first person each call flips the scope, so it must come once per press. In third person it
// only sets zoomHold; with the camera toggles cleared, the next SwithcCamera chooses third person
// again.
void InputControl::Zooming() {
    if (isThirdPerson) {
        toggleCameraHold = toggleCameraDown = false;
        zoomHold = true;
        return;
    }
    if (zoomHold) {
        zoomHold = false;
        if (ScopeZoomOff) ScopeZoomOff->setActive(true);
        if (ScopeZoomOn) ScopeZoomOn->setActive(false);
        return;
    }
    zoomHold = true;
    // The zoom starts at once and the on-screen controls swap a quarter second later; leaving the
    // scope swaps them immediately.
    startRoutine("WaitScopeOFF", WaitScopeOFF());
}

engine::Routine InputControl::WaitScopeOFF() {
    co_await engine::seconds(0.25);
    if (ScopeZoomOff) ScopeZoomOff->setActive(false);
    if (ScopeZoomOn) ScopeZoomOn->setActive(true);
}

void InputControl::SwithcWeapon(bool check) {
    runtime().log().info(std::string("Switch = ") + (check ? "True" : "False"));
    selectNextPress = check;
}

void InputControl::SwithcCamera() {
    runtime().log().info("SwithcCamera");
    // The direction comes from toggleCameraHold, not isThirdPerson, so a view set by
    // ThirdPersonShift switches back to first. Third person also sets zoomHold; the return drops
    // it along with any crouch.
    const bool toThird = !toggleCameraHold;
    toggleCameraHold = toggleCameraDown = zoomHold = isThirdPerson = toThird;
    if (!toThird) crouchHold = false;
    setThirdPersonDistance(toThird ? kThirdPersonDistance : 0);
}

engine::Routine InputControl::SwitchCameraBack() {
    // Set before the wait, so a start run ending within the half second does not reset the camera
    // distance in stopRun.
    isThirdPerson = true;
    co_await engine::seconds(0.5);
    toggleCameraHold = toggleCameraDown = zoomHold = true;
    setThirdPersonDistance(kThirdPersonDistance);
}

void InputControl::ThirdPersonShift() {
    toggleCameraHold = toggleCameraDown = true;
    setThirdPersonDistance(kThirdPersonDistance);
}

void InputControl::FirstPersonShift() {
    toggleCameraHold = toggleCameraDown = false;
}

void InputControl::CrouchAction() {
    crouchHold = true;
    startRoutine("SwitchCrouch", SwitchCrouch());
}

engine::Routine InputControl::SwitchCrouch() {
    co_await engine::seconds(0.25);
    crouchHold = false;
}

void InputControl::ChangeWeapon(int index) {
    // Clearing first leaves at most one slot requested; index 3 then sets slots[2], which is
    // selectWeap3Press.
    RemoveAllWeapons();
    bool* slots[] = {&selectWeap1Press, &selectWeap2Press, &selectWeap3Press,
                     &selectWeap4Press, &selectWeap5Press, &selectWeap6Press,
                     &selectWeap7Press, &selectWeap8Press, &selectWeap9Press};
    if (index >= 1 && index <= 9) *slots[index - 1] = true;
}

void InputControl::RemoveAllWeapons() {
    selectWeap1Press = selectWeap2Press = selectWeap3Press = selectWeap4Press = false;
    selectWeap5Press = selectWeap6Press = selectWeap7Press = selectWeap8Press = false;
    selectWeap9Press = selectWeap0Press = false;
}

// Sprint follows this button, as in MoveLeft and MoveRight; Moveback leaves it alone.
void InputControl::MoveFarward(bool status) {
    forwardHold = sprintHold = status;
}

void InputControl::MoveLeft(bool status) {
    runtime().log().info("Move MFr Move");
    leftHold = sprintHold = status;
}

void InputControl::MoveRight(bool status) {
    runtime().log().info("Move MFr Move");
    rightHold = sprintHold = status;
}

void InputControl::setThirdPersonDistance(float distance) {
    if (cameraconroller) cameraconroller->thirdPersonDistance = distance;
}

void InputControl::setCameraMovement(bool state) {
    if (visiblebody) visiblebody->CameraMovement(state);
}

const engine::Methods& InputControl::methods() const {
    // Built on the first call and shared by all instances, so it holds member pointers, not bound
    // objects.
    static const engine::Methods table{
        engine::method("FireButton", &InputControl::FireButton),
        engine::method("FireTap", &InputControl::FireTap),
        engine::method("Zooming", &InputControl::Zooming),
        engine::method("SwithcWeapon", &InputControl::SwithcWeapon),
        engine::method("SwithcCamera", &InputControl::SwithcCamera),
        engine::method("SwitchCameraBack", &InputControl::SwitchCameraBack),
        engine::method("ThirdPersonShift", &InputControl::ThirdPersonShift),
        engine::method("FirstPersonShift", &InputControl::FirstPersonShift),
        engine::method("GernadeFire", &InputControl::GernadeFire),
        engine::method("CrouchAction", &InputControl::CrouchAction),
        engine::method("ChangeWeapon", &InputControl::ChangeWeapon),
        engine::method("RemoveAllWeapons", &InputControl::RemoveAllWeapons),
        engine::method("MoveFarward", &InputControl::MoveFarward),
        engine::method("Moveback", &InputControl::Moveback),
        engine::method("MoveLeft", &InputControl::MoveLeft),
        engine::method("MoveRight", &InputControl::MoveRight),
        engine::method("StartUp", &InputControl::StartUp),
        engine::method("SwitchCrouch", &InputControl::SwitchCrouch),
        engine::method("WaitScopeOFF", &InputControl::WaitScopeOFF),
    };
    return table;
}

}  // namespace game
