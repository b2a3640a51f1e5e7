/*
 * Shows the gun model at every late update unless a player is set and zoomed; without a player it
 * stays visible.
 */
#include "scenes/WeaponModel.h"

#include "engine/render/MeshRenderer.h"
#include "kit/FPSPlayer.h"

namespace scenes {

void WeaponModel::lateUpdate() {
    if (model) model->setEnabled(!(player && player->zoomed));
}

}  // namespace scenes
