#pragma once

#include "engine/core/Component.h"

namespace engine {

// Base of the widgets a player can press or drag.
class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    // Interactable, active and enabled, and not locked by a canvas group above.
    bool isInteractable() const;

private:
    bool interactable_ = true;
};

}  // namespace engine
