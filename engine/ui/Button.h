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

private:
    UiEvent<> onClick_;
};

}  // namespace engine
