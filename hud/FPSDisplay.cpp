#include "hud/FPSDisplay.h"

#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

namespace game {

void FPSDisplay::update() {
    deltaTime += (runtime().time().deltaTime - deltaTime) * 0.1f;
    if (!FPSText) return;
    // While the game is paused the smoothed time can reach 0; show 0 fps rather than infinity.
    const double fps = deltaTime > 0 ? 1.0 / deltaTime : 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "FPS =%.1f ms (%.0f fps)", deltaTime * 1000.0, fps);
    FPSText->setText(text);
}

}  // namespace game
