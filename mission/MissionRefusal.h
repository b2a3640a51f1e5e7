#pragma once

#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace game {

// Why the mission the menu asked for did not start: its layout could not be read. The gameplay
// scene refuses it and goes back to the main menu, which shows the reason to the player once.
// The menu asks first (wouldRefuse), so that a mission refused never takes its energy.
// Lives in runtime.state<MissionRefusal>().
struct MissionRefusal {
    // The gameplay scene's own reason to refuse a mission of a season and series, empty when it
    // would build it. The layouts' readers are the scene builders', above the menus that ask, so
    // the menu's scene builder installs it.
    using Check = std::string (*)(engine::Runtime& runtime, std::string_view season,
                                  std::string_view series);

    std::string reason;
    Check check = nullptr;

    // Logs `reason` as an error, keeps it for the menu and asks for the main menu.
    static void refuse(engine::Runtime& runtime, std::string reason);
    // The reason kept, and forgets it; empty when no mission was refused.
    static std::string take(engine::Runtime& runtime);
    // Why a mission of `season` and `series` would be refused, logged as an error; empty when
    // it would start or no check is installed.
    static std::string wouldRefuse(engine::Runtime& runtime, std::string_view season,
                                   std::string_view series);
};

}  // namespace game
