#include "profile/GunHandling.h"

#include <cmath>

#include "engine/platform/PreferenceStore.h"
#include "profile/ProfileKeys.h"

namespace game {

namespace {

// What one rating point is worth in play, per category: a sniper rifle's damage point hits
// harder and its range point reaches farther than a rifle's.
struct Scale {
    float damage;          // per damage point
    float metres;          // range per range point
    float fullShare;       // share of the range with full damage
    float rounds;          // per clip point
    float hipSpread;       // degrees per accuracy point missing from 100
    float sightSpread;     // the same through the sights
    float forcePerDamage;  // push on a hit body per point of damage
};

constexpr Scale kSniper{1.6f, 12.5f, 0.5f, 0.25f, 0.05f, 0.0025f, 0.05f};
constexpr Scale kRifle{0.5f, 5, 0.2f, 0.5f, 0.05f, 0.01f, 0.05f};

const Scale& scaleOf(std::string_view category) {
    return category == "Sniper" ? kSniper : kRifle;
}

}  // namespace

kit::GunStats gunStats(const GameDataReader::MyGuns& gun, std::string_view category) {
    const Scale& scale = scaleOf(category);
    kit::GunStats stats;
    stats.name = gun.Name;
    stats.clip = std::max(1, static_cast<int>(std::lround(gun.Clip * scale.rounds)));
    stats.reserve = gun.Reserve;
    stats.fireInterval = gun.FireRate > 0 ? 60.0f / static_cast<float>(gun.FireRate) : 1;
    stats.semiAuto = gun.FireMode != "auto";
    stats.reloadTime = gun.ReloadTime;
    stats.damage = static_cast<float>(gun.Damage) * scale.damage;
    stats.range = static_cast<float>(gun.Range) * scale.metres;
    stats.fullDamageRange = stats.range * scale.fullShare;
    stats.force = stats.damage * scale.forcePerDamage;
    const auto missing = static_cast<float>(100 - gun.Accuracy);
    stats.hipSpread = missing * scale.hipSpread;
    stats.sightSpread = missing * scale.sightSpread;
    stats.scope = gun.Sight == "scope";
    stats.sightFov = gun.SightFov;
    stats.recoil = gun.Recoil;
    stats.recoilRecovery = gun.RecoilRecovery;
    if (!gun.Shot.empty()) stats.shotSound = gun.Shot;
    if (!gun.Model.empty()) stats.model = gun.Model;
    return stats;
}

int gunSlot(std::string_view category) {
    if (category == "Rifle") return 1;
    if (category == "Sniper") return 2;
    return 0;
}

const GameDataReader::MyGuns* equippedGun(const GameDataReader& catalogue,
                                          const engine::PreferenceStore& prefs,
                                          std::string_view category) {
    const GameDataReader::GunStore* found = catalogue.findCategory(category);
    if (!found || found->listOfGuns.empty()) return nullptr;
    const std::string name = prefs.getString(keys::currentGunName(category));
    const GameDataReader::MyGuns* gun = found->findGun(name);
    return gun ? gun : &found->listOfGuns.front();
}

}  // namespace game
