#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace scenes {

// Gives the player a silenced gun in the layouts that ask for one: on its first frame it sets
// the level manager's isNoise flag (no enemy hears the player's shots) when the level in play
// is silenced. Sits on the object tagged "GC", next to the level manager.
class LevelSilencer : public engine::Component {
public:
    // Entry i is level i + 1, like the level manager's layouts.
    std::vector<bool> silencedLevels;

    void start() override;
};

}  // namespace scenes
