#pragma once

#include <string>

#include "engine/core/Math.h"

namespace scenes {

// Where the animals of a group wander (<Area>): wander points are kept within `radius` of
// `center`. Animals name the area they keep to; the area builds nothing itself.
struct HuntArea {
    std::string name;
    engine::Vec3 center;
    float radius = 30;
};

}  // namespace scenes
