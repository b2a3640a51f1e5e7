#pragma once

#include <string_view>
#include <vector>

#include "app/Targets.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"

namespace engine {
class Component;
class Object;
class Runtime;
}  // namespace engine

namespace game {
class InputControl;
}  // namespace game

namespace kit {
class CameraControl;
}

namespace app {

class Recorder;

// A simple player for a campaign mission or a hunt, driving the game only through its input:
// between frames it closes the briefing or the hint, turns (the look axes) to the nearest
// living target it can see and fires (the touch fire button) once the view is on it and the
// gun is ready; it waits while the gun reloads, and walks towards the nearest target when it
// sees none. In a hunt its targets are the main target's animals (every animal in a shotgun
// hunt), and a charging bear or rhino comes before anything else.
//
// Its button presses are calls by name, so that a recorder can write each as the console line
// that does the same (app/Recorder.h).
class AutoplayBot {
public:
    explicit AutoplayBot(engine::Runtime& runtime, Recorder* recorder = nullptr)
        : runtime_(runtime), recorder_(recorder) {}

    // Fills the input for the next frame.
    void beforeFrame();

private:
    void closeDialogs() const;
    void press(engine::Component& component, std::string_view operation,
               std::vector<engine::Arg> args = {}) const;
    Target chooseTarget(const kit::CameraControl& camera) const;
    void turnTowards(const kit::CameraControl& camera, engine::Vec3 point) const;
    bool aimedAt(const kit::CameraControl& camera, engine::Vec3 point, float tolerance) const;
    bool gunReady(const kit::CameraControl& camera, const game::InputControl& input) const;

    engine::Runtime& runtime_;
    Recorder* recorder_;
};

}  // namespace app
