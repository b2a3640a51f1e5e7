#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/InappStore.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

namespace {

constexpr int kSlots = 4;  // packs per group the page has room for
constexpr float kSlotWidth = 260;
constexpr float kSlotHeight = 240;
// Dark enough for the white value and price to read.
constexpr engine::Color kSlotColour{0.24f, 0.27f, 0.33f, 1};

struct Group {
    const char* name;
    const char* caption;
    std::vector<game::InappStore::pack_UI> game::InappStore::*labels;
};

constexpr Group kGroups[] = {
    {"CashPacks", "Cash", &game::InappStore::CashUI},
    {"GoldPacks", "Gold", &game::InappStore::GoldUI},
    {"OfferPacks", "Offers", &game::InappStore::OfferUI},
    {"FeaturedPacks", "Featured", &game::InappStore::FeaturedUI},
};

// A pack: the whole slot is its button, the value above and the price below.
game::InappStore::pack_UI buildSlot(game::InappStore& store, engine::Object& row, int index,
                                    float x) {
    engine::Image& slot =
        ui::image(row, "Pack" + std::to_string(index + 1), {x, 0}, {kSlotWidth, kSlotHeight});
    slot.setColor(kSlotColour);
    slot.object().addComponent<engine::Button>().onClick().addListener(
        ui::call(store, &game::InappStore::BuyPack));
    game::InappStore::pack_UI labels;
    labels.UI_value = ui::label(slot.object(), "Value", {0, 50}, {kSlotWidth - 20, 80}, "", 30);
    labels.UI_price = ui::label(slot.object(), "Price", {0, -60}, {kSlotWidth - 20, 60},
                                "Not for sale", ui::kSmallFont);
    return labels;
}

// The groups take turns in the same place.
void buildGroup(game::InappStore& store, engine::Object& page, const Group& group) {
    engine::Object& row = ui::box(page, group.name, {0, -30}, {1200, 300});
    row.addComponent<engine::CanvasGroup>();
    store.packs.emplace_back(row);
    for (int i = 0; i < kSlots; ++i) {
        const float x = (static_cast<float>(i) - (kSlots - 1) / 2.0f) * (kSlotWidth + 30);
        (store.*group.labels).push_back(buildSlot(store, row, i, x));
    }
}

}  // namespace

// The pack store: a tab per pack group and the group's packs, whose values come from the pack
// document; a pack button says that this build sells nothing.
void buildGameStorePage(const MainMenu& menu, engine::Object& page) {
    page.addComponent<engine::AudioSource>().bus = engine::AudioBus::Interface;
    auto& store = page.addComponent<game::InappStore>();
    store.clicksound = engine::makeAudioClip("click", 0.1f);
    ui::label(page, "Title", {0, 250}, {600, 60}, "Store", 36);
    float x = -450;
    for (const Group& group : kGroups) {
        ui::button(page, std::string(group.caption) + "Tab", {x, 170}, {200, 56}, group.caption,
                   ui::call(store, &game::InappStore::showPack, std::string(group.name)));
        x += 300;
        buildGroup(store, page, group);
    }
    backButton(menu, page);
}

}  // namespace scenes
