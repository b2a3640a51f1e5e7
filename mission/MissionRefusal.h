#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace game {

// Why the mission the menu asked for did not start: its layout could not be read. The gameplay
// scene refuses it and goes back to the main menu, which shows the reason to the player once.
// Lives in runtime.state<MissionRefusal>().
struct MissionRefusal {
    std::string reason;

    // Logs `reason` as an error, keeps it for the menu and asks for the main menu.
    static void refuse(engine::Runtime& runtime, std::string reason);
    // The reason kept, and forgets it; empty when no mission was refused.
    static std::string take(engine::Runtime& runtime);
};

}  // namespace game
