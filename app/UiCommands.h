#pragma once

#include <optional>
#include <string>

namespace engine {
class Object;
}

namespace app {

// Presses the widget on `object` as a player would: a Button runs its click actions, a Toggle
// flips, a Slider takes `value` (required for a slider, refused for the others). Throws
// CommandError when there is no such widget or it is not interactable.
void clickWidget(engine::Object& object, const std::optional<std::string>& value);

// The text of the Text label on `object`; throws CommandError when it has none.
std::string labelText(const engine::Object& object);

// What a player can see of the widget on `object`, as `key=value` words: active, and those of
// interactable, text, fill, alpha, toggle and slider that apply.
std::string widgetState(const engine::Object& object);

// Where the widget on `object` is drawn: "X Y W H", the centre of its rectangle in pixels from
// the top-left corner of the screen `screenHeight` pixels high, the way window tools (xdotool)
// point at it, and the rectangle's size. Throws CommandError when it is no UI object.
std::string widgetCentre(const engine::Object& object, int screenHeight);

}  // namespace app
