#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// A message box that types its message one character at a time, with the box's own sound per
// character when it has an audio source. A new message restarts the typing from empty.
class MessageBoxQuill : public engine::Component {
public:
    engine::Ref<engine::Object> messageBox;
    engine::Ref<engine::Text> messageBoxText;
    float characterDelay = 0.1f;  // seconds before each character
    std::string message;

    void UpdateMessage(const std::string& msg);
    void UpdateMessage(const std::string& msg, float speed);
    void InteractEvent();
    engine::Routine TypeMessage();

    const engine::Methods& methods() const override;
};

}  // namespace game
