#include "controls/VisibleBody.h"

namespace game {

void VisibleBody::CameraMovement(bool state) {
    if (SmoothMouseLookComponent) SmoothMouseLookComponent->setEnabled(state);
}

const engine::Methods& VisibleBody::methods() const {
    static const engine::Methods table{
        engine::method("CameraMovement", &VisibleBody::CameraMovement),
    };
    return table;
}

}  // namespace game
