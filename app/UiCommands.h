#pragma once

#include <string>

namespace engine {
class Object;
}

namespace app {

// Runs the click actions of the Button on `object`, as a press by the player would. Throws
// CommandError when there is no Button or it is not interactable.
void clickButton(engine::Object& object);

// The text of the Text label on `object`; throws CommandError when it has none.
std::string labelText(const engine::Object& object);

}  // namespace app
