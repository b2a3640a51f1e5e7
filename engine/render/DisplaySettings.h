#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

enum class DisplayMode : std::uint8_t { Windowed, Borderless, Exclusive };

struct DisplaySize {
    int width = 0;
    int height = 0;
    bool operator==(const DisplaySize&) const = default;
};

// What the window should be: runtime.state<DisplaySettings>(). The game sets it from the
// player's settings; the window client follows a change at its next frame, says which sizes
// the display offers, and reports a switch the player made at the window itself (F11,
// Alt+Enter). Headless runs keep it and draw nothing.
struct DisplaySettings {
    DisplayMode mode = DisplayMode::Windowed;
    // The window's size in windowed mode and the display's mode in exclusive fullscreen;
    // borderless fullscreen takes the desktop's.
    DisplaySize size{1280, 720};
    bool vsync = true;
    // Frames a second the window holds when v-sync is off; 0: as many as it can draw.
    int frameCap = 0;
    // The display's own modes, largest first; empty until a window opened.
    std::vector<DisplaySize> displaySizes;
    // Told the mode the window switched to at the player's key.
    std::function<void(DisplayMode)> onModeSwitched;
};

}  // namespace engine
