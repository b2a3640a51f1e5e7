#pragma once

#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace scenes {

// Builds "GamePlay". For the campaign season ("GPSeason" = "Dunmere") it holds the level
// manager on the object tagged "GC", the HUD and result screens, the sound controller, the
// player with the kit and the touch input, the briefing and every layout of
// "Levels/Dunmere". Any other season is a hunt (buildHuntingScene).
void buildGamePlayScene(engine::Runtime& runtime);

// Why the scene would refuse a mission of `season` and `series` (its layouts cannot be read, or
// hold none of the series), empty when it would build it: the menu asks before the mission
// takes its energy (game::MissionRefusal::check).
std::string missionRefusal(engine::Runtime& runtime, std::string_view season,
                           std::string_view series);

}  // namespace scenes
