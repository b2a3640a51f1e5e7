#include "scenes/WeaponModel.h"

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerRig.h"
#include "kit/WeaponBehavior.h"

namespace scenes {

namespace {

constexpr engine::Vec3 kGunModelOffset{0, -0.03f, 0.3f};

}  // namespace

void buildGunModels(engine::Runtime& runtime, const kit::PlayerRig& rig) {
    for (engine::Transform* gun : rig.weapon->transform().children()) {
        if (!gun->object().getComponent<kit::WeaponBehavior>()) continue;
        engine::Object& model = runtime.createObject("Model", &gun->object());
        model.transform().setLocalPosition(kGunModelOffset);
        auto& mesh = model.addComponent<engine::MeshRenderer>();
        mesh.mesh = "rifle";
        mesh.shadowCastingMode = engine::ShadowCastingMode::Off;
        auto& view = model.addComponent<WeaponModel>();
        view.player = rig.fpsPlayer;
        view.model = mesh;
    }
}

void WeaponModel::lateUpdate() {
    if (model) model->setEnabled(!(player && player->zoomed));
}

}  // namespace scenes
