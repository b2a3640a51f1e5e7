/*
 * Keeps at most one of the guns below this object in hand, tracked by currentSlot. Input, start
 * and giveAllWeaponsAndAmmo all go through selectWeapon, which refuses a gun that is not owned,
 * switches the others off and then records the slot.
 */
#include "kit/PlayerWeapons.h"

#include "engine/core/Object.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerInput.h"
#include "kit/WeaponBehavior.h"
#include "kit/WeaponEffects.h"

namespace kit {

namespace {
constexpr int kSlots = 10;
// Slot order of stepping: 1, 2, ..., 9, 0, as on a keyboard's number row.
int orderOf(int slot) {
    // Slot 1 becomes order 0 and slot 0 becomes order 9, as (0 + 10 - 1) % 10. slotAt is the
    // inverse.
    return (slot + kSlots - 1) % kSlots;
}
int slotAt(int order) {
    return (order + 1) % kSlots;
}
}  // namespace

void PlayerWeapons::start() {
    for (WeaponBehavior* weapon : weapons()) {
        if (weapon->slot != currentSlot) weapon->object().setActive(false);
    }
    if (!currentWeaponBehavior()) selectFirstOwned();
}

void PlayerWeapons::update() {
    const PlayerInput* record = input();
    if (!record) return;
    const int requested = record->selectedSlot();
    // Acts only when the requested slot changes, so a flag that stays set over several frames
    // selects once.
    if (requested >= 0 && requested != slotWasHeld_) selectWeapon(requested);
    slotWasHeld_ = requested;
    if (record->selectNextPress && !nextWasHeld_) selectNextWeapon(1);
    if (record->selectPrevPress && !previousWasHeld_) selectNextWeapon(-1);
    nextWasHeld_ = record->selectNextPress;
    previousWasHeld_ = record->selectPrevPress;
}

WeaponBehavior* PlayerWeapons::currentWeaponBehavior() const {
    WeaponBehavior* weapon = weaponInSlot(currentSlot);
    return weapon && weapon->haveWeapon ? weapon : nullptr;
}

// Every enemy asks for the current gun every frame, so the gun of the slot asked for last is
// kept while it is still a gun of this slot below this object.
WeaponBehavior* PlayerWeapons::weaponInSlot(int slot) const {
    if (slot < 0) return nullptr;  // no gun held (before the first is given), nothing to look up
    WeaponBehavior* kept = lastLookup_.get();
    if (kept && kept->slot == slot && kept->transform().isChildOf(transform())) {
        return kept;
    }
    for (WeaponBehavior* weapon : weapons()) {
        if (weapon->slot == slot) {
            lastLookup_ = weapon;
            return weapon;
        }
    }
    return nullptr;
}

bool PlayerWeapons::selectWeapon(int slot) {
    WeaponBehavior* chosen = weaponInSlot(slot);
    // Checked before anything is switched, so a refused choice leaves the current gun active.
    if (!chosen || !chosen->haveWeapon) return false;
    for (WeaponBehavior* weapon : weapons()) {
        if (weapon != chosen) weapon->object().setActive(false);
    }
    chosen->object().setActive(true);
    currentSlot = slot;
    return true;
}

void PlayerWeapons::selectNextWeapon(int step) {
    // With no current slot, stepping forward starts at order 9 and backward at order 0, so the
    // first slot tried is 1 or 0.
    const int from = currentSlot >= 0 ? orderOf(currentSlot) : (step > 0 ? kSlots - 1 : 0);
    for (int i = 1; i <= kSlots; ++i) {
        // The remainder of a negative number is negative in C++: from order 0 a step of -1 gives
        // -1, and adding kSlots before the second remainder makes it 9.
        const int order = ((from + step * i) % kSlots + kSlots) % kSlots;
        // A full round found no other owned gun, so the current one stays.
        if (slotAt(order) == currentSlot) return;
        if (selectWeapon(slotAt(order))) return;
    }
}

void PlayerWeapons::giveAllWeaponsAndAmmo() {
    for (WeaponBehavior* weapon : weapons()) weapon->fillAmmo();
    // A gun already in hand stays selected.
    if (!currentWeaponBehavior()) selectFirstOwned();
}

FPSPlayer* PlayerWeapons::player() const {
    return playerObj ? playerObj->getComponent<FPSPlayer>() : nullptr;
}

const PlayerInput* PlayerWeapons::input() const {
    if (!playerObj) return nullptr;
    const FPSPlayer* owner = player();
    // A null here makes update return before it touches the was-held values, so they stay as they
    // were in the last controlled frame.
    if (owner && !owner->inControl()) return nullptr;
    return findInput(*playerObj);
}

WeaponEffects* PlayerWeapons::effects() const {
    return object().getComponent<WeaponEffects>();
}

const engine::Transform& PlayerWeapons::viewTransform() const {
    return cameraObj ? cameraObj->transform() : transform();
}

std::vector<WeaponBehavior*> PlayerWeapons::weapons() const {
    // The true argument includes inactive objects; guns that are not selected are inactive and
    // could not be chosen otherwise.
    return object().getComponentsInChildren<WeaponBehavior>(true);
}

void PlayerWeapons::selectFirstOwned() {
    // Goes in number-row order, so slot 1 is tried first and slot 0 last.
    for (int order = 0; order < kSlots; ++order) {
        if (selectWeapon(slotAt(order))) return;
    }
}

}  // namespace kit
