// The window follows the display settings: F11 and Alt+Enter fill the screen and come back.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "profile/ProfileKeys.h"
#include "profile/Settings.h"

namespace client::testing {
namespace {

// Queues a press and its release together through SDL, so nothing happens until later frames
// handle the events. The modifiers travel inside the event, and no Alt key is actually pressed.
void pressKey(SDL_Scancode code, Uint16 modifiers = KMOD_NONE) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = code;
        event.key.keysym.sym = SDL_GetKeyFromScancode(code);
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
}

SDL_Rect screen() {
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(0, &bounds);
    return bounds;
}

SDL_Point windowSize() {
    SDL_Point size{};
    // Asks for the window of the current GL context, so a context must be current on the calling
    // thread.
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &size.x, &size.y);
    return size;
}

TEST_F(WindowTest, TheSwitchKeysFillTheScreenAndComeBackAndTheChoiceIsKept) {
    game::Settings::apply(*runtime);
    // A known window size is chosen first, so that coming back from the full screen can be checked
    // against 800x600.
    game::Settings::choose(*runtime, game::keys::Resolution, "800x600");
    frames(10);
    ASSERT_EQ(windowSize().x, 800);
    const struct {
        SDL_Scancode key;
        Uint16 modifiers;
        bool fills;
        const char* stored;
    } presses[] = {{SDL_SCANCODE_F11, KMOD_NONE, true, "Borderless"},
                   {SDL_SCANCODE_F11, KMOD_NONE, false, "Windowed"},
                   {SDL_SCANCODE_RETURN, KMOD_LALT, true, "Borderless"},
                   {SDL_SCANCODE_RETURN, KMOD_LALT, false, "Windowed"}};
    // The presses build on each other: every second one undoes the one before, so the order of the
    // rows matters.
    for (const auto& press : presses) {
        pressKey(press.key, press.modifiers);
        frames(20);
        const SDL_Point size = windowSize();
        if (press.fills) {
            EXPECT_EQ(size.x, screen().w);
            EXPECT_EQ(size.y, screen().h);
        } else {
            EXPECT_EQ(size.x, 800);
            EXPECT_EQ(size.y, 600);
        }
        EXPECT_EQ(runtime->preferences().getString(game::keys::DisplayMode), press.stored);
    }
    // The last press was Alt+Enter, and its Enter must not reach the game as input of its own.
    EXPECT_FALSE(runtime->input().key(engine::Key::Return)) << "the switch is the window's own";
}

}  // namespace
}  // namespace client::testing
