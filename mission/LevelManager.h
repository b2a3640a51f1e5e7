#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "mission/LevelGun.h"

namespace game {

// One campaign level layout, filled by the scene builder. Entry i of the level manager's list
// is level i + 1.
struct LevelManager {
    std::string LevelName;
    LevelGun levelgun = LevelGun::Sniper;
    // The start run ends once the player has passed this point.
    engine::Ref<engine::Object> StartMovePoint;
    engine::Ref<engine::Object> PlayerStart;
    // Kills needed to win.
    int EnemyCount = 0;
    // Hit points given to the player 2 s after the start.
    int Health = 0;
    // True while the reinforcement wave has not come yet.
    bool isRespawn = false;
    bool isRunAtStart = false;
    // Kill count at which the reinforcement wave comes.
    int RespawnCount = 0;
    // Root of the layout's enemy group; carries the RespawnController of the wave.
    engine::Ref<engine::Object> RespawnObject;
    // Seconds of the hostage countdown.
    int TimerCount = 0;
    bool isTimeBase = false;
};

}  // namespace game
