#pragma once

#include "engine/core/Math.h"
#include "mission/LevelManager.h"
#include "mission/StartCameraManager.h"
#include "scenes/LevelLayout.h"
#include "scenes/parts/PartBuild.h"

namespace engine {
class Runtime;
}

namespace scenes {

// The level manager's record and briefing entry of one built layout.
struct BuiltLevel {
    game::LevelManager record;
    game::StartCameraManager briefing;
};

// Builds layout `number` (from 1) at `origin`: an inactive root "Level <number>" with the
// reinforcement list, holding the layout's parts, so the layout's physics and navigation exist
// only once the level manager switches it on. The start, start-move and briefing points are
// separate root objects.
BuiltLevel buildLevel(engine::Runtime& runtime, const LevelLayout& layout, int number,
                      engine::Vec3 origin, const PartSupplies& supplies);

}  // namespace scenes
