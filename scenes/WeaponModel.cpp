#include "scenes/WeaponModel.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerRig.h"
#include "kit/WeaponBehavior.h"

namespace scenes {

namespace {
// How fast the model closes on its place: a third of the way a frame at 60 frames a second, so
// it comes up to the sights in about a tenth of a second, as a person brings a gun up.
constexpr float kSettleRate = 20;
}  // namespace

void buildGunModels(engine::Runtime& runtime, const kit::PlayerRig& rig) {
    for (engine::Transform* gun : rig.weapon->transform().children()) {
        auto* weapon = gun->object().getComponent<kit::WeaponBehavior>();
        if (!weapon) continue;
        engine::Object& model = runtime.createObject("Model", &gun->object());
        model.transform().setLocalPosition(WeaponModel::kHip);
        auto& mesh = model.addComponent<engine::MeshRenderer>();
        mesh.mesh = weapon->model;
        mesh.shadowCastingMode = engine::ShadowCastingMode::Off;
        auto& view = model.addComponent<WeaponModel>();
        view.player = rig.fpsPlayer;
        view.weapon = weapon;
        view.model = mesh;
    }
}

void WeaponModel::lateUpdate() {
    const bool sighting = player && player->zoomed;
    const bool scoped = sighting && weapon && weapon->scope;
    if (model) model->setEnabled(!scoped);
    const engine::Vec3 wanted = sighting && !scoped ? sightsFromGun() : kHip;
    const float share = std::min(1.0f, runtime().time().unscaledDeltaTime * kSettleRate);
    const engine::Vec3 now = transform().localPosition();
    transform().setLocalPosition(now + (wanted - now) * share);
}

// The gun hangs from the weapon holder, which sits off the camera's axis at the hip.
engine::Vec3 WeaponModel::sightsFromGun() const {
    const engine::Transform* gun = transform().parent();
    const engine::Transform* holder = gun ? gun->parent() : nullptr;
    const engine::Vec3 held = holder ? holder->localPosition() : engine::Vec3{};
    return kSights - held - (gun ? gun->localPosition() : engine::Vec3{});
}

}  // namespace scenes
