/*
 * Applies the stats and names of the equipped rifle and sniper rifle to the weapons already in the
 * rig, from a catalogue that is read afresh on each call and dropped at the end.
 */
#include "scenes/PlayerGuns.h"

#include "engine/core/Runtime.h"
#include "kit/PlayerRig.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"
#include "profile/GunHandling.h"
#include "profile/ReadOrReport.h"

namespace scenes {

namespace {
constexpr const char* kGunCatalogue = "CustomData/GunStore";
}

void fitEquippedGuns(engine::Runtime& runtime, const kit::PlayerRig& rig) {
    const auto text = runtime.resources().text(kGunCatalogue);
    if (!text) return;
    game::GameDataReader catalogue;
    const auto read = [&] { catalogue.ReadingGunStore(*text); };
    // A non-empty result means the read failed; leaving here, before the first fit, keeps both
    // weapons as they were.
    if (!game::readOrReport(runtime, kGunCatalogue, *text, read).empty()) return;
    for (const char* category : {"Rifle", "Sniper"}) {
        const auto* gun = game::equippedGun(catalogue, runtime.preferences(), category);
        kit::WeaponBehavior* weapon = rig.weapons->weaponInSlot(game::gunSlot(category));
        // A missing gun or an empty slot skips this category only.
        if (!gun || !weapon) continue;
        weapon->fit(game::gunStats(*gun, category));
        weapon->object().setName(gun->Name);
    }
}

}  // namespace scenes
