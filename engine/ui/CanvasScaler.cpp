/*
 * Finds the scale of a widget's canvas by climbing the transforms to that canvas and passing its
 * scaler the screen size held in the runtime's RenderSettings.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::scaleFactor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    if (screen.x <= 0 || screen.y <= 0) return 1;
    if (screenMatchMode == ScreenMatchMode::Expand) {
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    }
    // Blending logarithms lets opposite ratios cancel: twice the width and half the height at
    // match 0.5 give 1 and -1, so exp2(0) = 1.
    const float wide = std::log2(screen.x / referenceResolution.x);
    const float high = std::log2(screen.y / referenceResolution.y);
    return std::exp2(wide + (high - wide) * matchWidthOrHeight);
}

float CanvasScaler::factorFor(const Object& object) {
    const Transform* at = &object.transform();
    const Object* canvas = nullptr;
    for (; at; at = at->parent()) {
        // The climb goes on after a match, so the outermost canvas wins and a nested canvas's
        // scaler has no effect.
        if (at->object().getComponent<Canvas>()) canvas = &at->object();
    }
    const CanvasScaler* scaler = canvas ? canvas->getComponent<CanvasScaler>() : nullptr;
    if (!scaler || !scaler->enabled()) return 1;
    const RenderSettings& settings = object.runtime().state<RenderSettings>();
    return scaler->scaleFactor(
        {static_cast<float>(settings.screenWidth), static_cast<float>(settings.screenHeight)});
}

}  // namespace engine
