#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A push button. Its click actions run only while it is interactable (see Selectable), so a
// press on a locked or hidden button, and onClick().invoke() on it, do nothing.
class Button : public Selectable {
public:
    Button() : onClick_([this] { return isInteractable(); }) {}

    UiEvent<>& onClick() { return onClick_; }
    // A press by the player (client) or a test.
    void click() { onClick_.invoke(); }

    // For controls that act while held (touch fire, direction pads): the client reports the
    // finger or mouse button going down on the button and coming up again. Going down needs an
    // interactable button; coming up is always reported, so a hold never sticks.
    UiEvent<bool>& onPress() { return onPress_; }
    bool pressed() const { return pressed_; }
    void setPressed(bool down) {
        if (down == pressed_ || (down && !isInteractable())) return;
        pressed_ = down;
        onPress_.invoke(down);
    }

private:
    UiEvent<> onClick_;
    UiEvent<bool> onPress_;
    bool pressed_ = false;
};

}  // namespace engine
