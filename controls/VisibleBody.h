#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kit/MouseLook.h"

namespace game {

// The player's visible body. Only the mouse-look switch the touch input needs is here so far.
// TODO(body and camera view issue): the body placement, scaling and animation of the first- and
// third-person views.
class VisibleBody : public engine::Component {
public:
    engine::Ref<kit::MouseLook> SmoothMouseLookComponent;

    // Switches the mouse-look on or off while a scripted run steers the view.
    void CameraMovement(bool state);

    const engine::Methods& methods() const override;
};

}  // namespace game
