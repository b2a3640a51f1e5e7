#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ByName.h"

namespace engine {

// Keys the game and the console know. Escape doubles as the device back key.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Escape,
    Space,
    Return,
    Tab,
    LeftShift,
    LeftControl,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Count
};

// "F", "1", "Escape" (also "Back"), "Space"...; nullopt for a name no key has.
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

// One change a driver made to the input record, as a recorder of the run sees it.
struct InputChange {
    enum class Kind { Axis, Button, Key };
    Kind kind;
    std::string_view name;  // the axis or button name, or keyName() of the key
    float value;            // the axis value, or 1 for held and 0 for released
};

// The input record the runtime reads each frame. Whoever drives the runtime (the window, the
// console, a test) sets what is held; `latch` at the start of a frame derives what went down or
// up since the previous frame, so those edges last exactly one frame; a press released within a
// frame is still seen.
class Input {
public:
    // Clamped to [-1, 1], except the mouse's motion axes ("Mouse X", "Mouse Y", "Mouse Scroll
    // Wheel"), which are amounts of this frame.
    void setAxis(std::string_view name, float value);
    void setButton(std::string_view name, bool held);
    void setKey(Key key, bool held);
    // Hears every set above (one listener; an empty one ends listening).
    void setListener(std::function<void(const InputChange&)> listener) {
        listener_ = std::move(listener);
    }

    // Called by the runtime once per frame, before any hook runs.
    void latch(float unscaledDeltaTime);

    float axisRaw(std::string_view name) const;
    // Moves towards the raw value at a fixed rate, and snaps through zero when the raw value
    // changes sign, so a reversed stick answers at once.
    float axis(std::string_view name) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    bool key(Key key) const { return keys_[index(key)].held; }
    bool keyDown(Key key) const { return keys_[index(key)].down; }
    bool keyUp(Key key) const { return keys_[index(key)].up; }

    // What the game wants of the pointer: locked (hidden, moves only turn the view) while the
    // player looks around with the mouse, free over menus. The window client follows it.
    bool cursorLocked() const { return cursorLocked_; }
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }

private:
    // A press the driver set and released again before the frame latched it (a quick click on a
    // slow frame) still holds for one frame: it goes down in that frame and up in the next.
    struct Edge {
        bool pending = false;  // what the driver set
        bool pressed = false;  // the driver set it held since the last latch
        bool held = false;     // what this frame sees
        bool down = false;
        bool up = false;
        void set(bool value);
        void latch();
    };
    struct Axis {
        float raw = 0;
        float smoothed = 0;
    };
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

    static constexpr float kAxisRate = 3.0f;  // units per second
    ByName<Axis> axes_;
    ByName<Edge> buttons_;
    std::array<Edge, static_cast<std::size_t>(Key::Count)> keys_{};
    bool cursorLocked_ = false;
    std::function<void(const InputChange&)> listener_;
};

}  // namespace engine
