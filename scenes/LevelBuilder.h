#pragma once

#include "engine/core/Math.h"
#include "mission/LevelManager.h"
#include "mission/StartCameraManager.h"
#include "scenes/EnemyTemplate.h"
#include "scenes/LevelLayout.h"

namespace engine {
class Runtime;
}

namespace scenes {

struct LevelSounds {
    SoldierSounds soldier;
    engine::AudioClipPtr help;
    engine::AudioClipPtr scream;
    engine::AudioClipPtr explosion;
};

// The level manager's record and briefing entry of one built layout.
struct BuiltLevel {
    game::LevelManager record;
    game::StartCameraManager briefing;
};

// Builds layout `number` (from 1) at `origin`: an inactive root "Level <number>" with the
// reinforcement list, holding the layout's ground, cover, enemies, hostages and barrels, so the
// layout's physics and navigation exist only once the level manager switches it on. The start,
// start-move and briefing points are separate root objects. In a scene with the campaign HUD
// every enemy gets its marker there, created when its layout or wave comes into play.
BuiltLevel buildLevel(engine::Runtime& runtime, const LevelLayout& layout, int number,
                      engine::Vec3 origin, const LevelSounds& sounds);

}  // namespace scenes
