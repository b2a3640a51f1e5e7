/*
 * Builds the gun store page and fills the references of its GunStore component, which handles the
 * clicks. The gun names flow from the catalogue into the store's sprite lists, and from there into
 * one button per gun, so the sprites have to be filled before the row is built. The texts and
 * pictures for the current gun start mostly blank and are left to the store.
 */
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "menus/GameController.h"
#include "menus/GunStore.h"
#include "profile/GameDataReader.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

namespace {

// Heights of the rating rows, used by index in buildStats; a new rating needs an entry here too.
constexpr float kStatRows[] = {-90, -130, -170, -210};

void fillSprites(game::GunStore& store, const game::GameDataReader* catalogue) {
    // Without a catalogue both sprite lists stay empty, and the page comes up without gun buttons.
    if (!catalogue) return;
    for (const auto& category : catalogue->AllGuns) {
        // Any category but "Sniper" binds to the rifle list here; the next line drops those that
        // are neither before a sprite is added.
        auto& sprites = category.Name == "Sniper" ? store.SniperSprites : store.RifleSprites;
        if (category.Name != "Sniper" && category.Name != "Rifle") continue;
        // The sprite carries the gun's name, which buildGunRow reads back for its captions and
        // clicks.
        for (const auto& gun : category.listOfGuns) sprites.push_back(engine::makeSprite(gun.Name));
    }
}

// One button per gun of the store, left to right, snipers first.
void buildGunRow(game::GunStore& store, engine::Object& page) {
    std::vector<std::string> names;
    for (const auto* sprites : {&store.SniperSprites, &store.RifleSprites}) {
        for (const auto& sprite : *sprites) names.push_back(sprite->name);
    }
    // The guns share a width of 1200. Six guns give a step of 200: buttons 180 wide, centred from
    // -500 to 500. With no guns the step is 0, which avoids the division, and the loop does not
    // run.
    const float step = names.empty() ? 0 : 1200.0f / static_cast<float>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const float x = -600 + step * (static_cast<float>(i) + 0.5f);
        engine::Object& tab =
            ui::button(page, "Gun " + names[i], {x, 90}, {step - 20, 50}, names[i],
                       ui::call(store, &game::GunStore::openGunName, names[i]), ui::kSmallFont);
        // The name is stored with its button so that the store can find the tab of a gun.
        store.gunTabs.emplace_back(names[i], &tab);
    }
}

// Each rating: its caption, its bar and the number beside it.
void buildStats(game::GunStore& store, engine::Object& page) {
    // These point at the store's own members, so the assignments in the loop set the store. Bars,
    // values, captions and kStatRows run in parallel and must keep the same order and length.
    engine::Ref<engine::Image>* bars[] = {&store.rangeBar, &store.clipBar, &store.damageBar,
                                          &store.accuracyBar};
    engine::Ref<engine::Text>* values[] = {&store.rangeValue, &store.clipValue, &store.damageValue,
                                           &store.accuracyValue};
    const char* captions[] = {"Range", "Clip", "Damage", "Accuracy"};
    for (std::size_t i = 0; i < std::size(bars); ++i) {
        const std::string caption = captions[i];
        ui::label(page, caption + "Caption", {130, kStatRows[i]}, {160, 30}, caption,
                  ui::kSmallFont);
        *bars[i] = ui::bar(page, caption + "Bar", {350, kStatRows[i]}, {240, 24});
        *values[i] =
            ui::label(page, caption + "Value", {550, kStatRows[i]}, {140, 30}, "", ui::kSmallFont);
    }
    store.handlingText = ui::label(page, "Handling", {-300, -235}, {560, 30}, "", ui::kSmallFont);
}

}  // namespace

void buildGunStorePage(const MainMenu& menu, engine::Object& page) {
    page.addComponent<engine::AudioSource>().bus = engine::AudioBus::Interface;
    auto& store = page.addComponent<game::GunStore>();
    store.clicksound = engine::makeAudioClip("click", 0.1f);
    store.cashIcon = engine::makeSprite("cash");
    store.goldIcon = engine::makeSprite("gold");
    store.buySprite = engine::makeSprite("Buy");
    store.equipSprite = engine::makeSprite("Equip");
    store.equippedSprite = engine::makeSprite("Equipped");
    // Has to come before buildGunRow, which makes its buttons from these lists.
    fillSprites(store, game::GameDataReader::find(menu.runtime));

    ui::label(page, "Title", {0, 250}, {600, 60}, "Gun Store", 36);
    ui::button(page, "Missions", {480, 250}, {240, 60}, "Missions",
               ui::call(menu.controller, &game::GameController::OpenMenu,
                        std::string("MissionSelection")));
    // The type string is at once the button's name, its caption, the argument of openGunType and
    // the key in typeTabs, so it has to match the category names.
    for (const auto& [type, x] : {std::pair{"Sniper", -450.0f}, std::pair{"Rifle", -230.0f}}) {
        engine::Object& tab =
            ui::button(page, type, {x, 170}, {200, 56}, type,
                       ui::call(store, &game::GunStore::openGunType, std::string(type)));
        store.typeTabs.emplace_back(type, &tab);
    }
    buildGunRow(store, page);
    store.GunImg = ui::picture(page, "GunImage", {-300, -80}, {500, 220});
    store.CurrentGunName = ui::label(page, "GunName", {250, 20}, {500, 50}, "", 30);
    store.priceIcon = ui::picture(page, "PriceIcon", {60, -40}, {40, 40});
    store.CurrentGunPrice = ui::label(page, "Price", {200, -40}, {200, 40});
    buildStats(store, page);
    // The store keeps the Button component, not the object; the caption "Buy" is only the first
    // one shown if the store changes it.
    store.buyBtn = ui::button(page, "Action", {380, -275}, {240, 60}, "Buy",
                              ui::call(store, &game::GunStore::buyGun))
                       .getComponent<engine::Button>();
    backButton(menu, page);
}

}  // namespace scenes
