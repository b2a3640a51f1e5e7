#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class GameController;

// Scene marker holding the main-menu controller; it has no behaviour of its own.
class GameOver : public engine::Component {
public:
    engine::Ref<GameController> GameC;
};

}  // namespace game
