#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}
namespace kit {
class FPSPlayer;
}

namespace game {

// On the view through the sights: `scope`, the scope's dark surround and cross hairs, shows
// only while the held gun has a scope. Iron sights need no picture of their own: the player
// looks along the gun's model.
class ScopePicture : public engine::Component {
public:
    engine::Ref<engine::Object> scope;
    engine::Ref<kit::FPSPlayer> player;  // the scene's player when left empty

    void start() override;
    void lateUpdate() override;
};

}  // namespace game
