#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}
namespace engine {
class Runtime;
}
namespace kit {
class FPSPlayer;
class WeaponBehavior;
struct PlayerRig;
}  // namespace kit

namespace scenes {

// The player's gun as the player sees it, on a child of each held gun. Through a scope it is
// hidden, as the gun would fill the picture; through iron sights it moves to the middle of the
// view, its sight line along the view's, and back to the hip after.
class WeaponModel : public engine::Component {
public:
    engine::Ref<kit::FPSPlayer> player;
    engine::Ref<kit::WeaponBehavior> weapon;
    engine::Ref<engine::MeshRenderer> model;

    // Where the model sits from the gun at the hip; through iron sights, from the camera.
    static constexpr engine::Vec3 kHip{0, -0.03f, 0.3f};
    static constexpr engine::Vec3 kSights{0, -0.06f, 0.32f};

    void lateUpdate() override;

private:
    engine::Vec3 sightsFromGun() const;
};

// Gives each gun of `rig` its model (WeaponBehavior::model), seen while the gun is held (its
// object is active only then); campaign and hunt alike.
void buildGunModels(engine::Runtime& runtime, const kit::PlayerRig& rig);

}  // namespace scenes
