#pragma once

#include <string>

#include "engine/core/Math.h"
#include "opponents/Animals.h"

namespace scenes {

// A game animal of a hunting level (<Animal>), worth what the document's <Kind> of it says;
// built by `buildAnimal` (scenes/AnimalTemplate.h).
struct HuntAnimal {
    game::Animals kind = game::Animals::Deer;
    engine::Vec3 position;
    float yaw = 0;
    std::string area;  // the name of a HuntArea of the level; empty for none
};

}  // namespace scenes
