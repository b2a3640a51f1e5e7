#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace kit {
class CameraControl;
}

namespace app {

// What a player of the loaded mission shoots at: its living enemies in a campaign, else the
// wanted animals of a hunt (the main target's kind, every animal in a shotgun hunt, and a
// charging bear or rhino whatever its kind). Both bots choose among these.
struct Target {
    engine::Object* object = nullptr;
    engine::Vec3 aimPoint;  // the chest of a soldier, the body of an animal
    float tolerance = 0;    // degrees of aim error a shot is taken at
    bool visible = false;   // filled by the bot that asks
    bool urgent = false;    // charging
};

// The camera the player looks through; nullptr outside a mission.
kit::CameraControl* mainCamera(const engine::Runtime& runtime);

std::vector<Target> livingTargets(engine::Runtime& runtime);

// The player's shot from the camera at `point` would reach `target` first.
bool inSight(engine::Runtime& runtime, const kit::CameraControl& camera,
             const engine::Object& target, engine::Vec3 point);

}  // namespace app
