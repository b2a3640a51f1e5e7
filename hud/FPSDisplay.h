#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// Shows a smoothed frame time and the frame rate it makes: "FPS =16.7 ms (60 fps)".
class FPSDisplay : public engine::Component {
public:
    float deltaTime = 0;  // smoothed frame time, seconds
    engine::Ref<engine::Text> FPSText;

    void update() override;
};

}  // namespace game
