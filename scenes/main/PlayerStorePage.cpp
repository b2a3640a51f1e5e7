/*
 * Builds the store page for items and upgrades from the items document. The document is read into
 * item windows, and each one yields a tab button and a window with its own PlayerItems component;
 * the single PlayerStore on the page collects the windows' canvas groups and opens one by name
 * when its tab is pressed. Inside a window, the pictures, page toggles, bars and buttons are
 * handed to PlayerItems through its fields, and the item data itself is moved in last.
 */
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/InventorySystem.h"
#include "menus/ItemsDocument.h"
#include "menus/PlayerItems.h"
#include "menus/PlayerStore.h"
#include "profile/ReadOrReport.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

namespace {

constexpr float kTabWidth = 200;
constexpr float kBarRows[] = {0, -45, -90};

// The callback fills the local list while the document is read. If the read reports failure, the
// result is an empty list, even if the callback had already stored something, and the page then
// shows no tabs.
std::vector<game::ItemWindow> readWindows(engine::Runtime& runtime) {
    std::vector<game::ItemWindow> windows;
    const bool read = game::readDocument(
        runtime, game::ItemsDocument::kResource,
        [&windows](const std::string& text) { windows = game::ItemsDocument::read(text); });
    return read ? windows : std::vector<game::ItemWindow>{};
}

void buildBars(game::PlayerItems& items, engine::Object& window) {
    // Bars, captions and kBarRows are matched by index, so the three arrays must keep the same
    // order, and kBarRows needs an entry for each bar.
    engine::Ref<engine::Image>* bars[] = {&items.DamageBar, &items.StabiltyBar, &items.QualityBar};
    const char* captions[] = {"Damage", "Stability", "Quality"};
    for (std::size_t i = 0; i < std::size(bars); ++i) {
        ui::label(window, std::string(captions[i]) + "Caption", {130, kBarRows[i]}, {160, 30},
                  captions[i], ui::kSmallFont);
        *bars[i] = ui::bar(window, std::string(captions[i]) + "Bar", {380, kBarRows[i]}, {300, 24});
    }
}

// One window: the paged pictures with a toggle per page, the shown item's name and bars, the
// arrows and the action button.
void buildWindow(game::PlayerStore& store, engine::Object& page, game::ItemWindow& content) {
    // Below the title and the tabs, above the back button, on a page of any height.
    engine::Object& window = ui::box(page, content.name, {0, -45}, {ui::kReference.x, 410});
    auto& group = window.addComponent<engine::CanvasGroup>();
    // Windows share one rectangle on the page, so each starts fully transparent and its group is
    // registered with the store, which can then fade the chosen one in.
    group.setAlpha(0);
    store.Windows.emplace_back(group);
    auto& items = window.addComponent<game::PlayerItems>();
    items.TglGroup = window.addComponent<engine::ToggleGroup>();

    engine::Object& pictures = ui::box(window, "Pictures", {-300, 20}, {500, 260});
    auto& scroller = pictures.addComponent<engine::ScrollSnap>();
    items.Scroller = scroller;
    const float step = 40;
    // Centres the row of page toggles under the pictures at x = -300. With four items the first
    // sits at -300 - 40 * 3 / 2 = -360 and the last at -240.
    float x = -300 - step * static_cast<float>(content.items.size() - 1) / 2;
    std::vector<engine::Ref<engine::CanvasGroup>> shown;
    for (const auto& item : content.items) {
        engine::Image& picture = ui::picture(pictures, item.Name, {}, {500, 260});
        picture.setSprite(item.Display);
        shown.emplace_back(picture.object().addComponent<engine::CanvasGroup>());
        // The size is 1 only just after the first picture was added, so the first page starts
        // visible and later ones start hidden.
        shown.back()->setAlpha(shown.size() == 1 ? 1 : 0);
        items.Items.emplace_back(ui::toggle(window, "Page " + item.Name, {x, -160}, {30, 30}, ""));
        x += step;
    }
    // The pages lie on one another; only the current one shows.
    scroller.onPageChange().addListener([shown](int current) {
        // The listener owns a copy of the list, since the local one is gone when a page changes.
        // Each reference is tested first because its picture may have been destroyed by then.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i]) shown[i]->setAlpha(static_cast<int>(i) == current ? 1 : 0);
        }
    });
    items.ItemIcon = ui::picture(window, "Icon", {150, 60}, {80, 80}, true);
    items.ItemNameTxt = ui::label(window, "Name", {400, 60}, {360, 50}, "", 30);
    buildBars(items, window);
    ui::button(window, "Prev", {-590, 20}, {60, 60}, "<",
               ui::call(items, &game::PlayerItems::PrevItem));
    ui::button(window, "Next", {-10, 20}, {60, 60}, ">",
               ui::call(items, &game::PlayerItems::NextItem));
    // The button gets an empty callback here; PlayerItems receives the button and its label below,
    // so it can control both. The lookup relies on the button having a child named "Label".
    engine::Object& action = ui::button(window, "Action", {380, -160}, {300, 60}, "Buy", {});
    items.ActionButton = action.getComponent<engine::Button>();
    items.ActionBtnTxt = action.transform().find("Label")->object().getComponent<engine::Text>();
    // This has to come after the loop over content.items, because the move takes the list away
    // from the caller's window. The caller reads only the name, and does so before this call.
    items.myItems = std::move(content.items);
}

}  // namespace

// The items and upgrades: a tab per item window of the items document, then the window.
void buildPlayerStorePage(const MainMenu& menu, engine::Object& page) {
    // The inventory outlives this scene; a later menu's copy removes itself.
    menu.runtime.createObject("InventorySystem").addComponent<game::InventorySystem>();
    auto& store = page.addComponent<game::PlayerStore>();
    ui::label(page, "Title", {0, 250}, {600, 60}, "Items", 36);
    std::vector<game::ItemWindow> windows = readWindows(menu.runtime);
    // Centres the tabs around x = 0. With three windows they start at -2 * 220 / 2 = -220 and go
    // on to 0 and 220. The value is used only inside the loop, so an empty list places nothing.
    float x = -static_cast<float>(windows.size() - 1) * (kTabWidth + 20) / 2;
    for (game::ItemWindow& content : windows) {
        ui::button(page, content.name + "Tab", {x, 190}, {kTabWidth, 40}, content.name,
                   ui::call(store, &game::PlayerStore::OpenWindow, content.name));
        x += kTabWidth + 20;
        buildWindow(store, page, content);
    }
    backButton(menu, page);
}

}  // namespace scenes
