#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Text;

// Shows the player whether progress is saved: the label reads saveWarning() of the preference
// store's status every frame, so it is empty while saving works and says so when it fails.
class SaveStatusLabel : public Component {
public:
    Ref<Text> label;

    void update() override;
};

}  // namespace engine
