#pragma once

#include "engine/render/Material.h"

namespace engine {

// Scene-wide render state of one runtime: runtime.state<RenderSettings>(). The window client
// updates the screen size when its window changes; headless runs keep the default.
struct RenderSettings {
    MaterialPtr skybox;
    int screenWidth = 1280;  // pixels
    int screenHeight = 720;  // pixels
};

}  // namespace engine
