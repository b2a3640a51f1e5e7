#pragma once

#include <string_view>

#include "kit/GunStats.h"
#include "profile/GameDataReader.h"

namespace engine {
class PreferenceStore;
}

namespace game {

// How a gun of the catalogue handles in the player's hands. The store's four ratings (0-100)
// give its damage, range, clip and accuracy on its category's scale, the same numbers the store
// shows beside its bars; the rest comes from the gun's own handling fields.
kit::GunStats gunStats(const GameDataReader::MyGuns& gun, std::string_view category);

// The kit's slot of a category's gun: the rifle in 1, the sniper rifle in 2 (0 for neither).
int gunSlot(std::string_view category);

// The gun of `category` equipped in the profile; the category's first gun while none (or one the
// catalogue no longer has) is, as the store equips that one first. Nullptr for an unknown or
// empty category.
const GameDataReader::MyGuns* equippedGun(const GameDataReader& catalogue,
                                          const engine::PreferenceStore& prefs,
                                          std::string_view category);

}  // namespace game
