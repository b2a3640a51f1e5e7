#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace kit {
class PlayerMenu;
}

namespace game {
class InputControl;
}

namespace scenes {

// Arms the hunter: 1 s into the hunt it hands over every gun and selects the hunt's one
// through the touch input. The key F fires for the frame it went down, as in the campaign.
class HuntLoadout : public engine::Component {
public:
    engine::Ref<kit::PlayerMenu> menu;
    engine::Ref<game::InputControl> input;
    int slot = 2;  // the weapon slot of the hunt's gun

    void start() override;
    void update() override;
    engine::Routine arm();

    const engine::Methods& methods() const override;

private:
    bool fireFromKey_ = false;
};

}  // namespace scenes
