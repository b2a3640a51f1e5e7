#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The pause menu of a hunting mission: the look-speed row (a LookSpeedControl beside it, as in
// the campaign's pause panel) and the buttons "resume", "replay" and "main". Instantiated by the
// gameplay controller's pause button; every button closes it.
class PauseMenu : public engine::Component {
public:
    engine::AudioClipPtr click;

    void ClickButton(const std::string& name);

    const engine::Methods& methods() const override;
};

}  // namespace game
