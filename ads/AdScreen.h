#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// The full-screen panel of a showing ad: a dark screen over every canvas, the ad's title, a
// countdown of the real seconds left and a close button. The ads component opens it when an ad
// starts and destroys it when the ad ends.
class AdScreen : public engine::Component {
public:
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Countdown;
    engine::Ref<engine::Button> CloseButton;

    // Builds the panel under `parent`; `close` runs when the player presses the close button.
    static AdScreen& open(engine::Object& parent, std::string title, std::function<void()> close);
    void showSecondsLeft(double seconds);
};

}  // namespace game
