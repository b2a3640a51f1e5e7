/*
 * Turns mouse and key actions into SDL events queued for one window. The pointer position and held
 * buttons persist between calls, because motion events report both. Positions stay in pixels from
 * the lower left until an event is filled.
 */
#include "app/human/HumanHand.h"

#include <algorithm>
#include <cmath>

namespace app {

SDL_Point HumanHand::windowPoint(engine::Vec2 point) const {
    int width = 1, height = 1, pixelsWide = 1, pixelsHigh = 1;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_GL_GetDrawableSize(window_, &pixelsWide, &pixelsHigh);
    // Drawable pixels can outnumber window points on dense displays. With an 800-wide window and a
    // 1600x1200 drawable the scale is 2, so pixel (100, 200) becomes (50, 500), y being flipped
    // before it is scaled.
    const float scale = static_cast<float>(std::max(1, pixelsWide)) / static_cast<float>(width);
    return {static_cast<int>(std::lround(point.x / scale)),
            static_cast<int>(std::lround((static_cast<float>(pixelsHigh) - point.y) / scale))};
}

Uint32 HumanHand::buttonState() const {
    return (left_ ? SDL_BUTTON_LMASK : 0u) | (right_ ? SDL_BUTTON_RMASK : 0u);
}

void HumanHand::nudge(int right, int down) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window_);
    event.motion.state = buttonState();
    const SDL_Point at = windowPoint(pointer_);
    event.motion.x = at.x;
    event.motion.y = at.y;
    // The move is carried by these counts alone; pointer_ does not change, so x and y repeat its
    // position.
    event.motion.xrel = right;
    event.motion.yrel = down;
    SDL_PushEvent(&event);
}

void HumanHand::pointTo(engine::Vec2 point) {
    // Taken before pointer_ is overwritten, or the relative move would come out as zero.
    const SDL_Point from = windowPoint(pointer_);
    const SDL_Point to = windowPoint(point);
    pointer_ = point;
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window_);
    event.motion.state = buttonState();
    event.motion.x = to.x;
    event.motion.y = to.y;
    event.motion.xrel = to.x - from.x;
    event.motion.yrel = to.y - from.y;
    SDL_PushEvent(&event);
}

// The held flag is updated first, so later motion events report the button until its release.
void HumanHand::button(Uint8 which, bool down) {
    (which == SDL_BUTTON_LEFT ? left_ : right_) = down;
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(window_);
    event.button.button = which;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    const SDL_Point at = windowPoint(pointer_);
    event.button.x = at.x;
    event.button.y = at.y;
    SDL_PushEvent(&event);
}

void HumanHand::key(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(window_);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&event);
}

}  // namespace app
