#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <string>

#include "client/UiPointer.h"
#include "engine/core/Input.h"

namespace engine {
class Runtime;
}

namespace client {

// Turns SDL's events into the engine's input record, the way the console and autoplay fill it:
// keys by name, the named look and move axes, named buttons, and presses on widgets.
//   keyboard: keys as they are (WASD and arrows also move, Space jumps, R reloads), Escape is
//     the back key;
//   mouse: moves turn the view through "Mouse X"/"Mouse Y" while the game locks the pointer,
//     the left button is F (fire) then, else presses widgets; the right button is "Zoom";
//   fingers: presses on the widget under them (the on-screen controls);
//   game controllers (plugged in at any time): left stick moves, right stick looks, the right
//     trigger fires, the left trigger zooms, A jumps, X reloads, B is back, the shoulders pick
//     weapon 1 and 2, the pad is "Xbox Dpad X"/"Xbox Dpad Y".
class InputMapper {
public:
    // Degrees of "Mouse X" and "Mouse Y" per mouse count, the same on both axes: the view's
    // turn at the default look speed (about 5,450 counts a full turn, a common PC shooter's
    // feel). The player's look-speed setting multiplies it (kit::MouseLook).
    static constexpr float kDegreesPerCount = 0.066f;

    // The drawable's size in pixels; `drawableScale`: drawable pixels per window point (above
    // 1 on HiDPI screens).
    struct Surface {
        int width = 0;
        int height = 0;
        float scale = 1;
    };
    void handle(const SDL_Event& event, engine::Runtime& runtime, Surface surface);
    // Writes what this frame's events added up to; call before stepping the runtime.
    void applyFrame(engine::Runtime& runtime);
    // Releases everything held (focus lost).
    void releaseAll(engine::Runtime& runtime);

    UiPointer& pointer() { return pointer_; }
    // Escape frees a locked pointer (to reach the on-screen buttons); a click on the game view
    // that hits no widget captures it again.
    bool pointerFreed() const { return pointerFreed_; }
    // A shown panel takes the pointer over; once it closes in play the view captures it again.
    void forgetPointerFreed() { pointerFreed_ = false; }
    // Whether the mouse is captured: its moves turn the view and its left button fires. The
    // client sets it each frame from what the game asks for.
    bool captured() const { return captured_; }
    void setCaptured(bool captured) { captured_ = captured; }
    int controllerCount() const { return static_cast<int>(controllers_.size()); }

private:
    enum Source : unsigned { Keyboard = 1, Mouse = 2, Pad = 4 };
    void setKey(engine::Runtime& runtime, engine::Key key, Source source, bool held);
    void setButton(engine::Runtime& runtime, const std::string& name, Source source, bool held);
    void keyboard(const SDL_KeyboardEvent& event, engine::Runtime& runtime);
    void mouseButton(const SDL_MouseButtonEvent& event, engine::Runtime& runtime, Surface surface);
    void finger(const SDL_TouchFingerEvent& event, engine::Runtime& runtime, Surface surface);
    void padButton(const SDL_ControllerButtonEvent& event, engine::Runtime& runtime);
    void padAxis(const SDL_ControllerAxisEvent& event, engine::Runtime& runtime);
    void plug(const SDL_ControllerDeviceEvent& event);

    UiPointer pointer_;
    std::map<engine::Key, unsigned> keys_;
    std::map<std::string, unsigned> buttons_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    // Movement from the keyboard (left, right, back, forward) and the left stick.
    std::array<bool, 4> moveKeys_{};
    float stickX_ = 0, stickY_ = 0, lookX_ = 0, lookY_ = 0;
    float mouseX_ = 0, mouseY_ = 0;
    bool pointerFreed_ = false;
    bool captured_ = false;
};

}  // namespace client
