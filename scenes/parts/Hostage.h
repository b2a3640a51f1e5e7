#pragma once

#include <string>

#include "engine/core/Math.h"

namespace scenes {

// A hostage (<Hostage>) and the enemy, by name, that guards it: the guard's gun is turned on the
// hostage.
struct LayoutHostage {
    std::string name;
    std::string guard;
    engine::Vec3 position;
    float yaw = 0;
    float hitPoints = 10;
    float killTime = 10;
};

}  // namespace scenes
