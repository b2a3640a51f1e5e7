#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Vec2.h"

namespace engine {

// Sits on a canvas: widgets are laid out in units of a reference screen and scaled to the real
// one, so a layout made for 1920x1080 fits any window. MatchWidthOrHeight blends the width
// ratio and the height ratio geometrically (match 0: width only, 1: height only); Expand takes
// the smaller ratio, so the whole reference layout shows on any screen and the canvas grows
// past it along the longer side.
class CanvasScaler : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    Vec2 referenceResolution = {1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per layout unit for a screen of `screen` pixels.
    float scaleFactor(Vec2 screen) const;
    // The factor of the canvas above `object` (1 when it has no scaler).
    static float factorFor(const Object& object);
};

}  // namespace engine
