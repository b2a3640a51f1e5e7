#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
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

private:
    // The marker's health image, kept once the marker has made its panel: the marker finds it
    // once and the panel outlives the marker, so every frame reads the image alone.
    engine::Ref<engine::Image> health_;
    // The share last written to it: the image is written (and read) only when the share changes,
    // so a fight of thousands reads one object less per enemy a frame.
    float shown_ = -1;
};

}  // namespace scenes
