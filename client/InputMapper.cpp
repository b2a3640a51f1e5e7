/*
 * Sorts SDL events by device and turns them into the engine's keys, buttons and axes. Keys and
 * buttons reach the engine as their events arrive, through setKey and setButton, which remember
 * the sources holding each one. Mouse travel, movement keys and stick positions are stored instead
 * and written by applyFrame, so it must run after the frame's events and before the step. Fingers
 * and a free mouse go to the widget pointer; a captured mouse turns the view and fires.
 */
#include "client/InputMapper.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace client {

namespace {

// A trigger counts as pressed above half its travel: raw 16384 gives just over 0.5, while 16383
// does not.
constexpr float kTriggerPressed = 0.5f;

// The keys that work a named button of the game's input, as the pad's buttons do.
struct KeyButton {
    SDL_Scancode key;
    const char* button;
};
constexpr KeyButton kKeyButtons[] = {
    {SDL_SCANCODE_SPACE, "Jump"},   {SDL_SCANCODE_R, "Reload"},      {SDL_SCANCODE_C, "Crouch"},
    {SDL_SCANCODE_LCTRL, "Crouch"}, {SDL_SCANCODE_LSHIFT, "Sprint"}, {SDL_SCANCODE_Q, "Lean Left"},
    {SDL_SCANCODE_E, "Lean Right"},
};

// Letters and the digits 1 to 9 are mapped by offset, so engine::Key must keep A to Z and Alpha1
// to Alpha9 in unbroken runs as SDL does: scancode D is A + 3 and gives Key::A + 3. SDL puts 0
// after 9, so it has its own case.
std::optional<engine::Key> keyOf(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<engine::Key>(static_cast<int>(engine::Key::Alpha1) +
                                        (code - SDL_SCANCODE_1));
    }
    switch (code) {
        case SDL_SCANCODE_0:
            return engine::Key::Alpha0;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return engine::Key::Escape;
        case SDL_SCANCODE_SPACE:
            return engine::Key::Space;
        case SDL_SCANCODE_RETURN:
            return engine::Key::Return;
        case SDL_SCANCODE_TAB:
            return engine::Key::Tab;
        case SDL_SCANCODE_LSHIFT:
            return engine::Key::LeftShift;
        case SDL_SCANCODE_LCTRL:
            return engine::Key::LeftControl;
        case SDL_SCANCODE_UP:
            return engine::Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return engine::Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return engine::Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return engine::Key::RightArrow;
        default:
            return std::nullopt;
    }
}

// Index into the movement keys: left, right, back, forward; -1 for other keys.
int moveIndex(SDL_Scancode code) {
    // These numbers index moveKeys_; applyFrame takes 0 from 1 for X and 2 from 3 for Y, so the
    // order must match there.
    switch (code) {
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT:
            return 0;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT:
            return 1;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN:
            return 2;
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP:
            return 3;
        default:
            return -1;
    }
}

float stick(Sint16 value) {
    // Sint16 reaches -32768, which divides to just below -1; the clamp brings it back to -1.
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

void InputMapper::handle(const SDL_Event& event, engine::Runtime& runtime, Surface surface) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!event.key.repeat) keyboard(event.key, runtime);
            break;
        case SDL_MOUSEMOTION:
            // SDL can also report a touch as mouse events under this id. The finger events handle
            // touches already, so taking these too would act on a touch twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            if (captured_) {
                // Several motions can arrive in one frame, so they add up until applyFrame. Y is
                // subtracted because SDL's y grows downwards and the axis grows upwards.
                mouseX_ += static_cast<float>(event.motion.xrel);
                mouseY_ -= static_cast<float>(event.motion.yrel);
            } else {
                // Window points become drawable pixels with y counted from the bottom: at scale 2
                // and height 1440, a mouse y of 100 becomes 1440 - 200 = 1240.
                const engine::Vec2 at{static_cast<float>(event.motion.x) * surface.scale,
                                      static_cast<float>(surface.height) -
                                          static_cast<float>(event.motion.y) * surface.scale};
                pointer_.move(runtime, UiPointer::kMouse, at);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID)
                mouseButton(event.button, runtime, surface);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            finger(event.tfinger, runtime, surface);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            plug(event.cdevice);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(event.cbutton, runtime);
            break;
        case SDL_CONTROLLERAXISMOTION:
            padAxis(event.caxis, runtime);
            break;
        default:
            break;
    }
}

void InputMapper::applyFrame(engine::Runtime& runtime) {
    engine::Input& input = runtime.input();
    // Opposite keys cancel: left and right together give 1 - 1 = 0. Keys and stick are added and
    // then clamped, so a held D with the stick at 0.5 gives 1, not 1.5.
    const float keysX = static_cast<float>(moveKeys_[1]) - static_cast<float>(moveKeys_[0]);
    const float keysY = static_cast<float>(moveKeys_[3]) - static_cast<float>(moveKeys_[2]);
    input.setAxis("Joystick Move X", std::clamp(keysX + stickX_, -1.0f, 1.0f));
    input.setAxis("Joystick Move Y", std::clamp(keysY + stickY_, -1.0f, 1.0f));
    input.setAxis("Joystick Look X", lookX_);
    input.setAxis("Joystick Look Y", lookY_);
    input.setAxis("Mouse X", mouseX_ * kDegreesPerCount);
    input.setAxis("Mouse Y", mouseY_ * kDegreesPerCount);
    // Mouse travel is a change, so it is used up here; otherwise the view would keep turning after
    // the mouse stops. Stick values stay, since SDL sends an axis event only when the position
    // changes.
    mouseX_ = mouseY_ = 0;
}

void InputMapper::releaseAll(engine::Runtime& runtime) {
    // Only entries with a source still set send a release. Clearing the mask keeps a stale source
    // from holding the key later.
    for (auto& [key, sources] : keys_) {
        if (sources) runtime.input().setKey(key, false);
        sources = 0;
    }
    for (auto& [name, sources] : buttons_) {
        if (sources) runtime.input().setButton(name, false);
        sources = 0;
    }
    moveKeys_.fill(false);
    stickX_ = stickY_ = lookX_ = lookY_ = mouseX_ = mouseY_ = 0;
}

// A key or button is held while any of its sources holds it.
void InputMapper::setKey(engine::Runtime& runtime, engine::Key key, Source source, bool held) {
    // Each source owns one bit, and a key seen for the first time starts at 0. F held by mouse and
    // pad is 2 | 4 = 6; letting go of the mouse leaves 4, so F stays held until the trigger is
    // released too.
    unsigned& sources = keys_[key];
    sources = held ? (sources | source) : (sources & ~static_cast<unsigned>(source));
    runtime.input().setKey(key, sources != 0);
}

void InputMapper::setButton(engine::Runtime& runtime, const std::string& name, Source source,
                            bool held) {
    unsigned& sources = buttons_[name];
    sources = held ? (sources | source) : (sources & ~static_cast<unsigned>(source));
    runtime.input().setButton(name, sources != 0);
}

void InputMapper::keyboard(const SDL_KeyboardEvent& event, engine::Runtime& runtime) {
    const bool held = event.type == SDL_KEYDOWN;
    // Only a captured pointer is freed: an Escape in a menu or over a panel, where the pointer
    // is free already, must not leave the next mission's view deaf to the mouse.
    if (held && captured_ && event.keysym.scancode == SDL_SCANCODE_ESCAPE) pointerFreed_ = true;
    if (const int move = moveIndex(event.keysym.scancode); move >= 0) {
        moveKeys_[static_cast<std::size_t>(move)] = held;
    }
    if (const auto key = keyOf(event.keysym.scancode)) setKey(runtime, *key, Keyboard, held);
    for (const KeyButton& binding : kKeyButtons) {
        if (event.keysym.scancode == binding.key)
            setButton(runtime, binding.button, Keyboard, held);
    }
}

void InputMapper::mouseButton(const SDL_MouseButtonEvent& event, engine::Runtime& runtime,
                              Surface surface) {
    const bool held = event.type == SDL_MOUSEBUTTONDOWN;
    const engine::Vec2 at{
        static_cast<float>(event.x) * surface.scale,
        static_cast<float>(surface.height) - static_cast<float>(event.y) * surface.scale};
    if (event.button == SDL_BUTTON_RIGHT) {
        setButton(runtime, "Zoom", Mouse, held);
        return;
    }
    if (event.button != SDL_BUTTON_LEFT) return;
    // A release goes to both the fire key and the widget pointer, whatever captured_ says now. The
    // capture may have changed since the press, and following it could leave the fire key stuck or
    // the widget never let go.
    if (!held) {
        setKey(runtime, engine::Key::F, Mouse, false);
        pointer_.release(runtime, UiPointer::kMouse, at);
        return;
    }
    // With the pointer locked the button is the trigger; a free pointer presses widgets.
    if (captured_) {
        setKey(runtime, engine::Key::F, Mouse, true);
    } else if (!pointer_.press(runtime, UiPointer::kMouse, at)) {
        // No widget was hit, so the click asks for the capture back; captured_ itself waits for
        // setCaptured, and this click does not fire.
        pointerFreed_ = false;
    }
}

void InputMapper::finger(const SDL_TouchFingerEvent& event, engine::Runtime& runtime,
                         Surface surface) {
    // SDL gives finger positions as fractions of the window from the top left: y = 0.25 at height
    // 1000 becomes 750 from the bottom.
    const engine::Vec2 at{event.x * static_cast<float>(surface.width),
                          (1 - event.y) * static_cast<float>(surface.height)};
    const auto id = static_cast<std::int64_t>(event.fingerId);
    if (event.type == SDL_FINGERDOWN)
        pointer_.press(runtime, id, at);
    else if (event.type == SDL_FINGERUP)
        pointer_.release(runtime, id, at);
    else
        pointer_.move(runtime, id, at);
}

void InputMapper::padButton(const SDL_ControllerButtonEvent& event, engine::Runtime& runtime) {
    const bool held = event.type == SDL_CONTROLLERBUTTONDOWN;
    switch (event.button) {
        case SDL_CONTROLLER_BUTTON_A:
            return setButton(runtime, "Jump", Pad, held);
        case SDL_CONTROLLER_BUTTON_X:
            return setButton(runtime, "Reload", Pad, held);
        case SDL_CONTROLLER_BUTTON_Y:
            return setButton(runtime, "Use", Pad, held);
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return setKey(runtime, engine::Key::Escape, Pad, held);
        case SDL_CONTROLLER_BUTTON_START:
            return setButton(runtime, "Pause", Pad, held);
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return setButton(runtime, "Sprint", Pad, held);
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return setButton(runtime, "Crouch", Pad, held);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return setKey(runtime, engine::Key::Alpha1, Pad, held);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return setKey(runtime, engine::Key::Alpha2, Pad, held);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return runtime.input().setAxis("Xbox Dpad X", held ? -1.0f : 0.0f);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return runtime.input().setAxis("Xbox Dpad X", held ? 1.0f : 0.0f);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return runtime.input().setAxis("Xbox Dpad Y", held ? -1.0f : 0.0f);
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return runtime.input().setAxis("Xbox Dpad Y", held ? 1.0f : 0.0f);
        default:
            return;
    }
}

// Stick values wait in the members for applyFrame, while the triggers act at once, like buttons.
void InputMapper::padAxis(const SDL_ControllerAxisEvent& event, engine::Runtime& runtime) {
    const float value = stick(event.value);
    switch (event.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            stickX_ = value;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            stickY_ = -value;
            break;  // SDL's y grows downwards
        case SDL_CONTROLLER_AXIS_RIGHTX:
            lookX_ = value;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            lookY_ = -value;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            setKey(runtime, engine::Key::F, Pad, value > kTriggerPressed);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            setButton(runtime, "Zoom", Pad, value > kTriggerPressed);
            break;
        default:
            break;
    }
}

// An added event's `which` is a device index, but a removed event's is an instance id, so the map
// is keyed by the instance id for the later lookup. A controller that cannot be opened is left
// out.
void InputMapper::plug(const SDL_ControllerDeviceEvent& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.which)) {
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] =
                controller;
        }
        return;
    }
    const auto found = controllers_.find(event.which);
    if (found == controllers_.end()) return;
    SDL_GameControllerClose(found->second);
    controllers_.erase(found);
    // A pulled controller sends no further motion, so its last tilt would go on acting. The values
    // are shared by all controllers, so another one's tilt also reads 0 until its next motion.
    stickX_ = stickY_ = lookX_ = lookY_ = 0;
}

}  // namespace client
