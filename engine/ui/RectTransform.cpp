#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::setOffsetMin(Vec2 offset) {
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
    return screenRectIn(parentRect());
}

Rect RectTransform::screenRectIn(const Rect& parent) const {
    const Vec2 low = parent.min + scale(parent.size, anchorMin) + offsetMin();
    const Vec2 high = parent.min + scale(parent.size, anchorMax) + offsetMax();
    return {low, high - low};
}

void RectTransform::setScreenPosition(Vec2 point) {
    const Rect now = screenRect();
    anchoredPosition += point - (now.min + scale(now.size, pivot));
}

void RectTransform::setScreenPosition(Vec2 point, const Rect& parent) {
    const Rect now = screenRectIn(parent);
    anchoredPosition += point - (now.min + scale(now.size, pivot));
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
