#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}
namespace engine {
class Runtime;
}
namespace kit {
class FPSPlayer;
struct PlayerRig;
}  // namespace kit

namespace scenes {

// The player's gun as the player sees it, on a child of each held gun: hidden while the view
// is through the scope, where the gun would fill the picture.
class WeaponModel : public engine::Component {
public:
    engine::Ref<kit::FPSPlayer> player;
    engine::Ref<engine::MeshRenderer> model;

    void lateUpdate() override;
};

// Gives each stock gun of `rig` the rifle mesh, seen while the gun is held (its object is active
// only then); campaign and hunt alike.
void buildGunModels(engine::Runtime& runtime, const kit::PlayerRig& rig);

}  // namespace scenes
