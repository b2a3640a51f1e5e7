#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

namespace kit {
class MouseLook;
}

namespace game {

// The pause menu of a hunting mission: the aiming-sensitivity slider and the buttons "resume",
// "replay" and "main". Instantiated by the gameplay controller's pause button; every button
// closes it.
class PauseMenu : public engine::Component {
public:
    engine::AudioClipPtr click;
    engine::Ref<engine::Slider> SensitivitySlider;
    engine::Ref<kit::MouseLook> Mouse;

    void onEnable() override;
    // Bound to the slider.
    void setValue(float value);
    void ClickButton(const std::string& name);

    const engine::Methods& methods() const override;
};

}  // namespace game
