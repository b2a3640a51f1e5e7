#pragma once

#include <string>

namespace engine {
class PreferenceStore;
class Runtime;
}  // namespace engine

namespace game {

// The look-speed setting: how fast the view turns for the mouse and for a controller's stick, as
// a factor on the default speed (the window turns the view 0.066 degrees a mouse count at 1). It
// runs from x0.1 to x10 on a logarithmic slider (x1 in the middle) and is stored in "sens". A
// mission applies it when it starts; the pause menus change it. The scope turns the view slower
// again on top of it (kit::MouseLook).
class LookSpeed {
public:
    static constexpr float kLowest = 0.1f;
    static constexpr float kHighest = 10;

    // The stored factor, 1 when none is stored. "sens" once held the hunting pause menu's slider
    // value, which meant another speed: such a value is reset to 1, once.
    static float stored(engine::PreferenceStore& prefs);
    // Turns every mouse look of the scene at the stored factor.
    static void apply(engine::Runtime& runtime);
    // Stores `factor` (brought into range) and applies it.
    static void choose(engine::Runtime& runtime, float factor);

    // A factor's place on the slider, in [0, 1], and the factor at a place.
    static float sliderPosition(float factor);
    static float factorAt(float position);
    // What the menus show beside the slider: "1.00x".
    static std::string text(float factor);
};

}  // namespace game
