#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// Sits on a layout's enemy group and lists the enemies of its reinforcement wave, which the
// level manager switches on once the kill count reaches the layout's RespawnCount.
class RespawnController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> RespawnObjects;
};

}  // namespace game
