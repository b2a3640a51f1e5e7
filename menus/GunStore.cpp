/*
 * Draws one gun of the catalogue at a time and lets one button buy or equip it. The openers all
 * lead to getDataForGun, which sets Name and TypeOfGun once the gun is found; the tabs, shownGun
 * and buyGun then work from those two fields. Ownership is kept in the preferences as a status for
 * each gun, and the equipped gun as one name for each type. The button's picture is derived from
 * these keys when a gun is drawn, and buying or equipping updates both.
 */
#include "menus/GunStore.h"
#include "menus/MenuSound.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "menus/GameController.h"
#include "menus/SelectedTab.h"
#include "profile/GunHandling.h"
#include "profile/ProfileKeys.h"

namespace game {

namespace {

// Doubles as the fallback when a status key is absent, so an unknown gun has to be bought.
constexpr std::string_view kUnpurchased = "unpurchased";

// The result points into the given vector and is valid until that vector changes. Empty sprite
// slots are skipped, and nullptr means no sprite has the name.
const engine::SpritePtr* spriteNamed(const std::vector<engine::SpritePtr>& sprites,
                                     std::string_view name) {
    for (const auto& sprite : sprites) {
        if (sprite && sprite->name == name) return &sprite;
    }
    return nullptr;
}

// An unknown type gives an empty view, which openGunType takes as a reason to do nothing.
std::string_view firstGunOf(std::string_view gunType) {
    if (gunType == "Sniper") return "M 107";
    if (gunType == "Rifle") return "AK 47";
    return {};
}

// Rounds to the nearest whole number with halves away from zero: 2.5 becomes "3".
std::string rounded(float value) {
    return std::to_string(std::lround(value));
}

// "Semi-automatic, 50 a minute, scope, reload 3.2 s".
std::string handlingOf(const kit::GunStats& stats) {
    // Whole tenths give exactly one decimal, where std::to_string on a float would print six. 3.24
    // becomes 32 and prints "3.2"; 3.96 becomes 40 and prints "4.0".
    const long tenths = std::lround(stats.reloadTime * 10);
    // Shots a minute come from the seconds between shots: 1.2 gives 60 / 1.2 = 50. The interval
    // must not be zero.
    return std::string(stats.semiAuto ? "Semi-automatic" : "Automatic") + ", " +
           rounded(60 / stats.fireInterval) + " a minute, " +
           (stats.scope ? "scope" : "iron sights") + ", reload " + std::to_string(tenths / 10) +
           "." + std::to_string(tenths % 10) + " s";
}

void show(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

}  // namespace

void GunStore::start() {
    GunData = GameDataReader::find(runtime());
    GC = runtime().findObjectOfType<GameController>();
    auto& prefs = runtime().preferences();
    for (const auto* sprites : {&SniperSprites, &RifleSprites}) {
        for (const auto& sprite : *sprites) {
            // The gun names are taken from the pictures, so a gun without one gets no key here;
            // the status reads cover that with their fallback.
            if (sprite && !prefs.hasKey(keys::gunStatus(sprite->name))) {
                prefs.setString(keys::gunStatus(sprite->name), kUnpurchased);
            }
        }
    }
    for (std::string_view type : {"Sniper", "Rifle"}) {
        if (!prefs.hasKey(keys::currentGunName(type))) {
            // A placeholder that matches no gun name in this file, so no gun of the type counts as
            // equipped yet.
            prefs.setString(keys::currentGunName(type), "NAN");
        }
    }
    // Runs after the defaults are written, because drawing the gun reads them to choose the
    // button.
    getDataForGun("Sniper", "M 107");
}

const GameDataReader::MyGuns* GunStore::shownGun() const {
    if (!GunData) return nullptr;
    const GameDataReader::GunStore* category = GunData->findCategory(TypeOfGun);
    return category ? category->findGun(Name) : nullptr;
}

void GunStore::getDataForGun(const std::string& gunType, const std::string& gunName) {
    // A pop-up or button may open a gun before start has found the catalogue, so the lookup is
    // repeated while it is missing.
    if (!GunData) GunData = GameDataReader::find(runtime());
    const GameDataReader::GunStore* category = GunData ? GunData->findCategory(gunType) : nullptr;
    const GameDataReader::MyGuns* gun = category ? category->findGun(gunName) : nullptr;
    // Nothing has been changed up to here, so an unknown type or gun leaves the page on the gun it
    // was showing.
    if (!gun) return;
    Name = gunName;
    TypeOfGun = gunType;
    if (CurrentGunName) CurrentGunName->setText(gun->Name);
    if (CurrentGunPrice) CurrentGunPrice->setText(std::to_string(gun->Price));
    if (priceIcon && gun->PriceType == "cash") priceIcon->setSprite(cashIcon);
    if (priceIcon && gun->PriceType == "gold") priceIcon->setSprite(goldIcon);
    priceType = gun->PriceType;
    const std::pair<engine::Ref<engine::Image>*, int> bars[] = {{&rangeBar, gun->Range},
                                                                {&clipBar, gun->Clip},
                                                                {&damageBar, gun->Damage},
                                                                {&accuracyBar, gun->Accuracy}};
    for (const auto& [bar, rating] : bars) {
        // Ratings run to 100 and the bar fills to 1, so 75 becomes 0.75.
        if (*bar) (*bar)->setFillAmount(static_cast<float>(rating) / 100);
    }
    showFigures(*gun);
    const auto& sprites = TypeOfGun == "Sniper" ? SniperSprites : RifleSprites;
    if (const auto* picture = spriteNamed(sprites, Name); picture && GunImg) {
        GunImg->setSprite(*picture);
    }
    markTabs();
    const auto& prefs = runtime().preferences();
    // Ownership is tested first, then the type's current gun. The status "equiped" cannot tell
    // which gun is in use: equip leaves the previous gun's status alone, so after M 107 and then
    // MK 11 both carry it, while the key names MK 11.
    if (prefs.getString(keys::gunStatus(Name), kUnpurchased) == kUnpurchased) {
        showButton(buySprite);
    } else if (prefs.getString(keys::currentGunName(TypeOfGun)) == Name) {
        showButton(equippedSprite);
    } else {
        showButton(equipSprite);
    }
}

void GunStore::markTabs() {
    for (const auto& [gun, tab] : gunTabs) {
        if (tab) showSelectedTab(*tab, gun == Name);
    }
    for (const auto& [type, tab] : typeTabs) {
        if (tab) showSelectedTab(*tab, type == TypeOfGun);
    }
}

// The type is found from the list that holds the gun's picture, so a gun must have one to be
// opened by name. A name in neither list is ignored.
void GunStore::openGunName(const std::string& gunName) {
    if (spriteNamed(SniperSprites, gunName)) {
        getDataForGun("Sniper", gunName);
    } else if (spriteNamed(RifleSprites, gunName)) {
        getDataForGun("Rifle", gunName);
    }
}

void GunStore::openGunType(const std::string& gunType) {
    const std::string_view first = firstGunOf(gunType);
    if (first.empty()) return;
    // Saved after the check above, so an unknown type never reaches the preferences.
    runtime().preferences().setString(keys::CurrentGunType, gunType);
    openGunName(std::string(first));
}

void GunStore::buyGun() {
    // Before a gun has been shown the type is empty and a press does nothing.
    if (TypeOfGun != "Sniper" && TypeOfGun != "Rifle") return;
    // Opened before the payment, so that the charge and the purchased status belong to one
    // transaction.
    const engine::PreferenceTransaction purchase(runtime().preferences());
    const GameDataReader::MyGuns* gun = shownGun();
    if (!gun) return;
    // A gun without a status key was never bought: it is not a free gun.
    if (runtime().preferences().getString(keys::gunStatus(gun->Name), kUnpurchased) ==
        kUnpurchased) {
        buy(*gun);
        return;
    }
    const std::string equippedKey = keys::currentGunName(TypeOfGun);
    if (runtime().preferences().getString(equippedKey) == gun->Name) {
        if (GC) {
            GC->ShowPopUp("", "Already Equiped", gun->Name + " is already equiped", "OK", "ok");
        }
        showButton(equippedSprite);
        return;
    }
    equip(*gun, equippedKey);
}

void GunStore::buy(const GameDataReader::MyGuns& gun) {
    if (!GC) return;
    bool paid = false;
    if (gun.PriceType == "cash") {
        paid = GC->buyFromCash(gun.Price);
    } else if (gun.PriceType == "gold") {
        paid = GC->buyFromGold(gun.Price);
    } else {
        // An unknown currency charges nothing and unlocks nothing.
        return;
    }
    if (paid) {
        GC->ShowPopUp("", "Congratulations!", "You have successfully purchased\n" + gun.Name, "OK",
                      "ok");
        auto& prefs = runtime().preferences();
        // Buying does not equip: the status leaves "unpurchased" and the button turns to equip, so
        // a second press is needed to use the gun.
        prefs.setString(keys::gunStatus(gun.Name), "purchased");
        prefs.setString(keys::gunTypeUnlocked(TypeOfGun), "Unlocked");
        showButton(equipSprite);
        return;
    }
    const bool cash = gun.PriceType == "cash";
    GC->ShowPopUp(cash ? "NotEnoughCash" : "NotEnoughGold",
                  cash ? "Insufficient Cash" : "Insufficient Gold",
                  "Get contracts and earn more cash", "OK", "ok");
    showButton(buySprite);
}

void GunStore::equip(const GameDataReader::MyGuns& gun, const std::string& equippedKey) {
    auto& prefs = runtime().preferences();
    prefs.setString(keys::gunStatus(gun.Name), "equiped");
    showButton(equippedSprite);
    // This key is what makes the gun the equipped one; overwriting it releases the type's previous
    // gun.
    prefs.setString(equippedKey, gun.Name);
}

void GunStore::showFigures(const GameDataReader::MyGuns& gun) {
    // Range, clip and damage are shown as converted for play, while accuracy stays the catalogue
    // rating.
    const kit::GunStats stats = gunStats(gun, TypeOfGun);
    show(rangeValue, rounded(stats.range) + " m");
    show(clipValue, std::to_string(stats.clip) + " rounds");
    show(damageValue, rounded(stats.damage));
    show(accuracyValue, std::to_string(gun.Accuracy));
    show(handlingText, handlingOf(stats));
}

// The caption says in words what the picture shows.
void GunStore::showButton(const engine::SpritePtr& sprite) {
    if (!buyBtn) return;
    if (auto* image = buyBtn->object().getComponent<engine::Image>()) image->setSprite(sprite);
    auto* caption = buyBtn->object().getComponentInChildren<engine::Text>();
    // The caption is the sprite's own name, so renaming a button sprite changes the text the
    // player reads.
    if (caption && sprite) caption->setText(sprite->name);
}

void GunStore::sounds() {
    playEffectSound(*this, clicksound);
}

const engine::Methods& GunStore::methods() const {
    static const engine::Methods table{
        engine::method("getDataForGun", &GunStore::getDataForGun),
        engine::method("openGunName", &GunStore::openGunName),
        engine::method("openGunType", &GunStore::openGunType),
        engine::method("buyGun", &GunStore::buyGun),
        engine::method("sounds", &GunStore::sounds),
    };
    return table;
}

}  // namespace game
