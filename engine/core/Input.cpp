/*
 * Turns what a driver sets between frames into the state the game reads during one. The setters
 * store values and tell the listener at once; `latch` then derives held, down and up for buttons
 * and keys and steps the smoothed axes. Raw axis values don't wait for it. Reading a name that was
 * never set gives zero or false and adds no entry.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Indexed by Key value, so the order must match the enum.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "A",         "B",           "C",       "D",         "E",         "F",         "G",      "H",
    "I",         "J",           "K",       "L",         "M",         "N",         "O",      "P",
    "Q",         "R",           "S",       "T",         "U",         "V",         "W",      "X",
    "Y",         "Z",           "0",       "1",         "2",         "3",         "4",      "5",
    "6",         "7",           "8",       "9",         "Escape",    "Space",     "Return", "Tab",
    "LeftShift", "LeftControl", "UpArrow", "DownArrow", "LeftArrow", "RightArrow"};
}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    if (name == "Back") return Key::Escape;
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    }
    // Letters open the enum in order: 'c' - 'a' is 2, Key::C. Longer names must match in case.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        return static_cast<Key>(name[0] - 'a');
    }
    return std::nullopt;
}

std::string_view keyName(Key key) {
    return kKeyNames[static_cast<std::size_t>(key)];
}

void Input::Edge::set(bool value) {
    pending = value;
    pressed = pressed || value;
}

void Input::Edge::latch() {
    // A tap set and released before this call has only `pressed` left: it goes down now, and up at
    // the next latch. Both edges compare with last frame's `held`, so that is overwritten after
    // them.
    const bool now = pending || pressed;
    down = now && !held;
    up = !now && held;
    held = now;
    pressed = false;
}

// A stick or keys hold a position in [-1, 1]; the mouse's axes are how far it moved this frame,
// which a fast flick takes well past 1.
void Input::setAxis(std::string_view name, float value) {
    const bool motion = name.starts_with("Mouse ");
    entryNamed(axes_, name).raw = motion ? value : std::clamp(value, -1.0f, 1.0f);
    if (listener_) listener_({InputChange::Kind::Axis, name, value});
}

void Input::setButton(std::string_view name, bool held) {
    entryNamed(buttons_, name).set(held);
    if (listener_) listener_({InputChange::Kind::Button, name, held ? 1.0f : 0.0f});
}

void Input::setKey(Key key, bool held) {
    keys_[index(key)].set(held);
    if (listener_) listener_({InputChange::Kind::Key, keyName(key), held ? 1.0f : 0.0f});
}

void Input::latch(float unscaledDeltaTime) {
    for (auto& [name, edge] : buttons_) edge.latch();
    for (auto& edge : keys_) edge.latch();
    // A 0.1 s frame gives a step of 0.3, so 0 reaches 1 in four frames. Must not be negative:
    // std::clamp needs ordered bounds.
    float step = kAxisRate * unscaledDeltaTime;
    for (auto& [name, value] : axes_) {
        // A raw value of 0 gives a product of 0, so a released axis eases back instead of
        // snapping.
        if (value.raw * value.smoothed < 0) value.smoothed = 0;
        float delta = value.raw - value.smoothed;
        value.smoothed += std::clamp(delta, -step, step);
    }
}

float Input::axisRaw(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.raw;
}

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.smoothed;
}

bool Input::button(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held;
}

bool Input::buttonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.down;
}

bool Input::buttonUp(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.up;
}

}  // namespace engine
