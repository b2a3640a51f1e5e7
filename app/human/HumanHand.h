#pragma once

#include <SDL.h>

#include "engine/ui/Vec2.h"

namespace app {

// The human-model bot's mouse and keyboard: each call pushes into the window's event queue
// the SDL events the device itself would produce, and nothing reaches the game any other way.
// Points are pixels from the lower left, as the bot sees the screen.
class HumanHand {
public:
    explicit HumanHand(SDL_Window* window) : window_(window) {}

    // A mouse move of `counts` (right, down), as a captured pointer reports it.
    void nudge(int right, int down);
    // Moves the free pointer to `point`.
    void pointTo(engine::Vec2 point);
    void button(Uint8 which, bool down);
    void key(SDL_Scancode code, bool down);

    engine::Vec2 pointer() const { return pointer_; }
    // Whether the window holds the pointer captured (hidden, reporting moves only).
    static bool pointerCaptured() { return SDL_GetRelativeMouseMode() == SDL_TRUE; }

private:
    // Window points of a pixel from the lower left.
    SDL_Point windowPoint(engine::Vec2 point) const;
    Uint32 buttonState() const;

    SDL_Window* window_;
    engine::Vec2 pointer_{};
    bool left_ = false;
    bool right_ = false;
};

}  // namespace app
