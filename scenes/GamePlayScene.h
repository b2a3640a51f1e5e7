#pragma once

namespace engine {
class Runtime;
}

namespace scenes {

// Builds "GamePlay". For the campaign season ("GPSeason" = "Dunmere") it holds the level
// manager on the object tagged "GC", the HUD and result screens, the sound controller, the
// player with the kit and the touch input, the briefing and every layout of
// "Levels/Dunmere". Any other season is a hunt (buildHuntingScene).
void buildGamePlayScene(engine::Runtime& runtime);

}  // namespace scenes
