/*
 * Applies an opacity to a canvas group and switches the whole object on or off to match.
 */
#include "mission/DepthUIScript.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

const engine::Methods& DepthUIScript::methods() const {
    static const engine::Methods table{engine::method("SetAlpha", &DepthUIScript::SetAlpha)};
    return table;
}

void DepthUIScript::start() {
    canvasGroup = object().getComponent<engine::CanvasGroup>();
}

void DepthUIScript::SetAlpha(float alpha) {
    // Looked up again here because start may not have filled it yet.
    if (!canvasGroup) canvasGroup = object().getComponent<engine::CanvasGroup>();
    if (canvasGroup) canvasGroup->setAlpha(alpha);
    object().setActive(alpha > 0);
}

}  // namespace game
