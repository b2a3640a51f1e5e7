#pragma once

#include <optional>
#include <string_view>

namespace game {

// The kinds of game animal, as the scene sets them.
enum class Animals { Deer = 0, Bear = 1, Rhino = 2, Rabit = 3 };

// "Deer", "Bear", "Rhino", "Rabbit": the name the hunting data and the HUD use.
std::string_view animalName(Animals kind);
std::optional<Animals> animalFromName(std::string_view name);

}  // namespace game
