#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace kit {
class FPSPlayer;
}

namespace game {

// On a HUD widget that would lie over the view through the scope (the kill or target counter,
// the timer): its graphic is hidden while the player looks through the scope and shown again
// after. Ammunition and health stay in sight and carry none.
class ScopeHidden : public engine::Component {
public:
    engine::Ref<kit::FPSPlayer> player;  // the scene's player when left empty

    void start() override;
    void lateUpdate() override;

private:
    engine::Ref<engine::Graphic> graphic_;
};

}  // namespace game
