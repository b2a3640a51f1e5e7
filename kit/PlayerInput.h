#pragma once

#include "engine/core/Component.h"
#include "kit/InputRecord.h"

namespace engine {
class Object;
}

namespace kit {

// The input record as a component on the player object. The game's input component derives
// from it and fills the fields; tests set them directly.
class PlayerInput : public engine::Component, public InputRecord {};

// The input record on `player`, or nullptr while there is none.
PlayerInput* findInput(const engine::Object& player);

}  // namespace kit
