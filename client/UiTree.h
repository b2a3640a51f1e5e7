#pragma once

#include <functional>
#include <optional>

#include "engine/ui/Rect.h"

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace client {

// Where a widget is drawn: its rectangle moved by the scroll-snap views above it, and the view
// it is clipped to, if any.
struct UiPlacement {
    engine::Rect rect;
    std::optional<engine::Rect> clip;
};

// Visits every active widget object of every screen-space canvas in drawing order: canvases by
// sorting order (lowest first), each tree depth-first in child order, so later visits are drawn
// over earlier ones. The pages of a scroll-snap view sit side by side, one view wide apart,
// scrolled to its current position.
void walkUi(engine::Runtime& runtime,
            const std::function<void(const engine::Object&, const UiPlacement&)>& visit);

// Whether `point` lies in the placement (and in its clip).
bool uiContains(const UiPlacement& placement, engine::Vec2 point);

}  // namespace client
