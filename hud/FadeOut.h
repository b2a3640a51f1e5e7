#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// Moves the opacity of its own object's canvas group every frame at `speed`. Both flags move it
// the same way, so with both set it moves twice as fast; the sign of `speed` decides whether the
// panel fades in or out.
class FadeOut : public engine::Component {
public:
    bool fadeOut = false;
    bool fadeIn = false;
    float speed = 1;  // opacity per second
    engine::Ref<engine::CanvasGroup> cg;

    void start() override;
    void update() override;
};

}  // namespace game
