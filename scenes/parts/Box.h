#pragma once

#include <string>

#include "engine/core/Math.h"

namespace scenes {

// A box of level geometry: walkable ground (<Ground>), or cover (<Cover>) that blocks shots and
// is cut out of the navigation mesh.
struct LayoutBox {
    std::string name;
    engine::Vec3 center;
    engine::Vec3 size;
    bool walkable = false;
};

}  // namespace scenes
