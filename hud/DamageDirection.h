#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace kit {
class PlayerDamageReceiver;
}

namespace game {

// Where the last hit came from, around the crosshair: after each hit whose attacker is known,
// the mark on that side (ahead, right, behind or left of the player's view) shows red and
// fades over `showSeconds`.
class DamageDirection : public engine::Component {
public:
    enum Side { Ahead, Right, Behind, Left };

    engine::Ref<kit::PlayerDamageReceiver> receiver;    // the scene's player's when left empty
    std::array<engine::Ref<engine::Graphic>, 4> marks;  // by Side
    float showSeconds = 1;

    // The side of `toAttacker` for a view looking along `forward` with `right` to its right;
    // heights do not count.
    static Side sideOf(engine::Vec3 forward, engine::Vec3 right, engine::Vec3 toAttacker);

    void start() override;
    void lateUpdate() override;

private:
    double shownHit_ = -1;
};

}  // namespace game
