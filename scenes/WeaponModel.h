#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}
namespace kit {
class FPSPlayer;
}

namespace scenes {

// The player's gun as the player sees it, on a child of each held gun: hidden while the view
// is through the scope, where the gun would fill the picture.
class WeaponModel : public engine::Component {
public:
    engine::Ref<kit::FPSPlayer> player;
    engine::Ref<engine::MeshRenderer> model;

    void lateUpdate() override;
};

}  // namespace scenes
