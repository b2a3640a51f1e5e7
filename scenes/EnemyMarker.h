#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "opponents/CharacterDamage.h"
#include "opponents/ModifiedHealthBar.h"

namespace scenes {

// Keeps the health image of an enemy's marker filled with the share of hit points the enemy
// has left. Sits on the enemy, next to its marker and its damage receiver.
class EnemyMarker : public engine::Component {
public:
    engine::Ref<game::ModifiedHealthBar> marker;
    engine::Ref<game::CharacterDamage> damage;

    void lateUpdate() override;
};

}  // namespace scenes
