/*
 * Finds the canvas group once in `start`, then adds frame time times `speed` to its alpha for each
 * flag set.
 */
#include "hud/FadeOut.h"

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void FadeOut::start() {
    cg = object().getComponent<engine::CanvasGroup>();
}

void FadeOut::update() {
    if (!cg) return;
    const float step = runtime().time().deltaTime * speed;
    if (fadeOut) cg->setAlpha(cg->alpha() + step);
    if (fadeIn) cg->setAlpha(cg->alpha() + step);
}

}  // namespace game
