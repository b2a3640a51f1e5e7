/*
 * Converts anchors, offsets and pivot into a screen rectangle and back. screenRect climbs through
 * parentRect until a screen-space canvas, or a parent without a RectTransform, supplies the whole
 * screen; each level below then places itself with rectIn. The setters go the other way, adjusting
 * sizeDelta and anchoredPosition so that a corner or the pivot lands where asked.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

void RectTransform::setOffsetMin(Vec2 offset) {
    // With pivot 0.5, size 100 and position 0, moving offsetMin from -50 to -30 is a change of 20:
    // the size becomes 80 and the position 10, so offsetMax stays at 50.
    const Vec2 change = offset - offsetMin();
    sizeDelta -= change;
    anchoredPosition += scale(change, Vec2{1, 1} - pivot);
}

void RectTransform::setOffsetMax(Vec2 offset) {
    const Vec2 change = offset - offsetMax();
    sizeDelta += change;
    anchoredPosition += scale(change, pivot);
}

void RectTransform::stretch(Vec2 offsetMinimum, Vec2 offsetMaximum) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    setOffsetMin(offsetMinimum);
    setOffsetMax(offsetMaximum);
}

Rect RectTransform::screenRect() const {
    const Canvas* canvas = object().getComponent<Canvas>();
    if (canvas && canvas->renderMode != CanvasRenderMode::WorldSpace) return screen();
    return rectIn(parentRect(), CanvasScaler::factorFor(object()));
}

Rect RectTransform::rectIn(Rect parent, float units) const {
    // Anchors are fractions of a parent already in pixels; only the offsets are layout units and
    // need the factor.
    const Vec2 low = parent.min + scale(parent.size, anchorMin) + offsetMin() * units;
    const Vec2 high = parent.min + scale(parent.size, anchorMax) + offsetMax() * units;
    return {low, high - low};
}

void RectTransform::setScreenPosition(Vec2 point) {
    const Rect now = screenRect();
    const float units = CanvasScaler::factorFor(object());
    // The distance from the pivot to the point is in pixels, so it is divided by the factor: 30
    // pixels at a factor of 1.5 move anchoredPosition by 20.
    anchoredPosition += (point - (now.min + scale(now.size, pivot))) * (1 / units);
}

void RectTransform::setScreenPosition(Vec2 point, const Rect& parent, float units) {
    const Rect now = rectIn(parent, units);
    anchoredPosition += (point - (now.min + scale(now.size, pivot))) * (1 / units);
}

float RectTransform::canvasUnits() const {
    return CanvasScaler::factorFor(object());
}

Rect RectTransform::parentRect() const {
    if (const Transform* parent = transform().parent()) {
        if (const auto* layout = parent->object().getComponent<RectTransform>()) {
            return layout->screenRect();
        }
    }
    return screen();
}

Rect RectTransform::screen() const {
    const RenderSettings& settings = runtime().state<RenderSettings>();
    return {{0, 0},
            {static_cast<float>(settings.screenWidth), static_cast<float>(settings.screenHeight)}};
}

}  // namespace engine
