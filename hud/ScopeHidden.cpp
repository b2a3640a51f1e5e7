/*
 * Enables its own graphic in each late update unless the player is zoomed; without a player the
 * graphic stays shown.
 */
#include "hud/ScopeHidden.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "kit/FPSPlayer.h"

namespace game {

void ScopeHidden::start() {
    if (!player) player = runtime().findObjectOfType<kit::FPSPlayer>();
    graphic_ = object().getComponent<engine::Graphic>();
}

void ScopeHidden::lateUpdate() {
    const bool shown = !(player && player->zoomed);
    if (graphic_ && graphic_->enabled() != shown) graphic_->setEnabled(shown);
}

}  // namespace game
