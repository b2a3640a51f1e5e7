#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// Fades a panel through the canvas group on its own object and hides the panel at zero opacity.
class DepthUIScript : public engine::Component {
public:
    float depth = 0;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void start() override;
    // Called by animation events and buttons, possibly before the first frame.
    void SetAlpha(float alpha);
    const engine::Methods& methods() const override;
};

}  // namespace game
