#pragma once

#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace scenes {

// Builds "GamePlay" for a hunt (any "GPSeason" but the campaign's): the gameplay controller, its
// HUD and pause menu, the player with the kit, touch input, visible body and health, the
// season's look, and the one selected level of "Levels/Hunting" with its animals.
void buildHuntingScene(engine::Runtime& runtime);

// Why buildHuntingScene would refuse a hunt of `season` and `series`, empty when it would not.
std::string huntRefusal(engine::Runtime& runtime, std::string_view season, std::string_view series);

}  // namespace scenes
