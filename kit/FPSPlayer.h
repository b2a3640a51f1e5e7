#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
}

namespace kit {

class PlayerWeapons;

// The player: hit points, the scope state and slow motion. Sits on the player object (tag
// "Player", the player layer), which the walker moves and the mouse-look turns; its position is the
// eye point, `Walker::eyeHeight` above the ground.
class FPSPlayer : public engine::Component {
public:
    float hitPoints = 100;
    // Set by the game while a level restarts; the kit reads no input meanwhile.
    bool restarting = false;
    // Looking through the current weapon's sights: zoom requested, a weapon that can zoom, and
    // neither reloading nor dead. Updated every frame.
    bool zoomed = false;
    engine::Ref<engine::Object> weaponObj;  // holds PlayerWeapons
    float slowMotionTimeScale = 0.35f;

    void update() override;
    void hashState(engine::StateHash& hash) const override;

    // Hit points count whole: under one the player is down. The enemies' fire and the mission's
    // loss both ask this, so a player left with a fraction can neither be shot nor survive.
    static constexpr float kDownBelow = 1;
    bool dead() const { return hitPoints < kDownBelow; }
    // True while the player may act on input.
    bool inControl() const { return !restarting && !dead(); }
    // Lowers the hit points, never below 0; a dead player takes no more damage.
    void applyDamage(float amount);
    // Slows the game to `slowMotionTimeScale` for `seconds` of real time. A newer call replaces
    // a running one; a paused game (time scale 0) stays paused.
    void slowMotion(float seconds);
    PlayerWeapons* weapons() const;

private:
    engine::Routine slowMotionFor(float seconds);
};

}  // namespace kit
