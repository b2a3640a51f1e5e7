#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a widget tree. A screen-space canvas covers the whole screen
// (RenderSettings screen size); canvases draw in sortingOrder, lowest first.
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
};

}  // namespace engine
