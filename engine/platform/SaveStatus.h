#pragma once

#include <string_view>

namespace engine {

// Whether the player's progress reaches the disk: runtime.preferences().saveStatus(). The one
// place every screen that warns the player reads (the HUD now; the window and the menu header
// through the same label component, SaveStatusLabel).
enum class SaveStatus {
    Saved,       // every change so far is on disk (or is being written at this frame's end)
    Failing,     // the last commit failed (a full disk, an I/O error); retried at each frame end
    MemoryOnly,  // no profile file could be opened; opening is retried every few seconds
};

// The line shown to the player; empty while progress is saved.
constexpr std::string_view saveWarning(SaveStatus status) {
    switch (status) {
        case SaveStatus::Saved:
            return {};
        case SaveStatus::Failing:
            return "Progress cannot be saved (disk full or failing). Retrying...";
        case SaveStatus::MemoryOnly:
            return "Progress cannot be saved (profile unavailable). Retrying...";
    }
    return {};
}

}  // namespace engine
