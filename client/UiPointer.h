#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/ui/Vec2.h"

namespace engine {
class Object;
class Runtime;
class Selectable;
}  // namespace engine

namespace client {

// Routes presses of the mouse and of fingers to the widget under them, as a player expects of
// buttons: a press marks the selectable under the pointer, a release over the same one clicks
// it (a button runs its listeners, a toggle flips); a slider follows the pointer while held.
// Each pointer (the mouse, every finger) is tracked on its own. Points are in pixels from the
// lower-left corner.
class UiPointer {
public:
    static constexpr std::int64_t kMouse = -1;

    // The topmost raycast target under `point` that belongs to an interactable selectable.
    static engine::Selectable* selectableAt(engine::Runtime& runtime, engine::Vec2 point);

    // True when the press landed on a widget (so it is not also a shot).
    bool press(engine::Runtime& runtime, std::int64_t pointer, engine::Vec2 point);
    void move(engine::Runtime& runtime, std::int64_t pointer, engine::Vec2 point);
    void release(engine::Runtime& runtime, std::int64_t pointer, engine::Vec2 point);

    // A widget some pointer holds down, for its pressed look; nullptr when none.
    const engine::Object* pressed() const;

private:
    void drag(engine::Selectable& selectable, engine::Vec2 point) const;

    std::unordered_map<std::int64_t, engine::Ref<engine::Selectable>> held_;
};

}  // namespace client
