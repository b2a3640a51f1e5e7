#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// Keeps its object facing the player (the object tagged "Player"), every frame.
class RotateEnemy : public engine::Component {
public:
    void start() override;
    void update() override;

private:
    engine::Ref<engine::Object> Player;
};

}  // namespace game
