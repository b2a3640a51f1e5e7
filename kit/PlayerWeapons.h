#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace kit {

class FPSPlayer;
class PlayerInput;
class WeaponBehavior;
class WeaponEffects;

// The player's guns: the WeaponBehavior components on the children of the weapon object, one
// per slot 0-9. Selects a slot when its selectWeap<n>Press flag goes up, the next or previous
// owned gun when selectNextPress or selectPrevPress goes up; only the current gun's object is
// active. Sits on the weapon object (a child of the main camera) with WeaponEffects and
// WeaponSway.
class PlayerWeapons : public engine::Component {
public:
    engine::Ref<engine::Object> playerObj;
    engine::Ref<engine::Object> cameraObj;  // shots start from its position, along its view
    int currentSlot = -1;                   // -1 while no gun is held

    void start() override;
    void update() override;

    WeaponBehavior* currentWeaponBehavior() const;
    WeaponBehavior* weaponInSlot(int slot) const;
    // Makes the owned gun in `slot` current; false (and no change) when there is none.
    bool selectWeapon(int slot);
    // Steps through the owned guns in slot order 1-9, then 0, wrapping; `step` is +1 or -1.
    void selectNextWeapon(int step = 1);
    // Every gun owned with full clip and reserve; the first one is taken up if none is held.
    void giveAllWeaponsAndAmmo();

    FPSPlayer* player() const;
    // The player's input record, or nullptr while the player may not act.
    const PlayerInput* input() const;
    WeaponEffects* effects() const;
    const engine::Transform& viewTransform() const;

private:
    std::vector<WeaponBehavior*> weapons() const;
    void selectFirstOwned();

    mutable engine::Ref<WeaponBehavior> lastLookup_;
    int slotWasHeld_ = -1;
    bool nextWasHeld_ = false;
    bool previousWasHeld_ = false;
};

}  // namespace kit
