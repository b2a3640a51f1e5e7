/*
 * Builds the main menu page from two tables: a grid of navigation buttons and a row of extra
 * buttons for developer mode. Each grid entry is checked against the ad and menu settings while
 * the page is built, and those that pass take the next free cell. A press either opens a page
 * through the controller or sends a button type to the shared dispatcher.
 */
#include <string>

#include "ads/AdSettings.h"
#include "engine/core/Runtime.h"
#include "engine/ui/SaveStatusLabel.h"
#include "engine/ui/Text.h"
#include "menus/ButtonClickActions.h"
#include "menus/DeveloperMode.h"
#include "menus/GameController.h"
#include "menus/MenuSettings.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

namespace {

constexpr engine::Vec2 kButton{300, 70};
constexpr float kColumns[] = {-340, 0, 340};
// Three columns by four rows give 12 cells, just enough for the table below; a thirteenth shown
// entry would index past the end of this array.
constexpr float kRows[] = {150, 60, -30, -120};

struct Entry {
    const char* name;
    const char* caption;
    const char* buttonType;  // for the dispatcher; empty: the page is opened directly
    const char* page;
    bool paysForAnAd = false;
    // Shown only when the menu's settings name where it leads; nullptr: always shown.
    bool (game::MenuSettings::*offered)() const = nullptr;
};

// Row by row, left to right.
constexpr Entry kEntries[] = {
    {"Campaign", "Campaign", "", "MissionSelection"},
    {"Hunting", "Hunting", "play_to_levels", ""},
    {"Guns", "Gun Store", "GunStore", ""},
    {"Store", "Store", "store", ""},
    {"Items", "Items", "", "PlayerStore"},
    {"Tasks", "Tasks", "game_tasks", ""},
    {"Leaderboard", "Leaderboard", "leaderboard", ""},
    {"Settings", "Settings", "settings", ""},
    {"MoreGames", "More Games", "", "MoreGames", false, &game::MenuSettings::offersMoreGames},
    {"Video", "Free Video", "PopUpBeforeVideo", "", true},
    {"RateUs", "Rate Us", "rateus", "", false, &game::MenuSettings::offersRating},
    {"Exit", "Exit", "back", ""},
};

struct DeveloperEntry {
    const char* name;
    const char* caption;
    const char* buttonType;
};
constexpr DeveloperEntry kDeveloperEntries[] = {
    {"DevCash", "+50 Cash", "cash"},
    {"DevGold", "+100 Gold", "gold"},
    {"DevXp", "+10 XP", "xp"},
    {"DevEnergy", "-1 Energy", "energy"},
};

// A non-empty page name wins and the button type is then ignored: Campaign opens
// "MissionSelection" directly, while Hunting, whose page is empty, sends "play_to_levels" to the
// dispatcher.
std::function<void()> actionOf(const MainMenu& menu, const Entry& entry) {
    if (*entry.page) {
        return ui::call(menu.controller, &game::GameController::OpenMenu, std::string(entry.page));
    }
    return ui::call(menu.buttons, &game::ButtonClickActions::actionOfButton,
                    std::string(entry.buttonType));
}

}  // namespace

void buildMainMenuPage(const MainMenu& menu, engine::Object& page) {
    ui::label(page, "Title", {0, 250}, {600, 70}, "DUNMERE", 48);
    // Empty while progress is saved; says so when the profile cannot be written.
    engine::Text& saveWarning = ui::label(page, "SaveWarning", {0, 200}, {1000, 26}, "", 16);
    saveWarning.object().addComponent<engine::SaveStatusLabel>().label = saveWarning;
    // The free video is an ad placement: without ads it is not offered.
    const bool ads = game::AdSettings::on(menu.runtime);
    const game::MenuSettings& addresses = game::MenuSettings::of(menu.runtime);
    std::size_t placed = 0;
    for (const Entry& entry : kEntries) {
        if (entry.paysForAnAd && !ads) continue;
        // The null test has to come first, since a null member pointer must not be called.
        if (entry.offered && !(addresses.*entry.offered)()) continue;
        // The cell follows from the buttons placed so far, not from the table index, so a skipped
        // entry leaves no gap: without More Games, Free Video has placed = 8 and lands in column
        // 2, row 2, at (340, -30).
        ui::button(page, entry.name, {kColumns[placed % 3], kRows[placed / 3]}, kButton,
                   entry.caption, actionOf(menu, entry));
        ++placed;
    }
    ui::button(page, "BuyEnergy", {0, -210}, kButton, "Buy Energy",
               ui::call(menu.controller, &game::GameController::PurchaseEnergy));
    // Anything added below this return appears in developer mode only.
    if (!menu.runtime.state<game::DeveloperMode>().on) return;
    for (std::size_t i = 0; i < std::size(kDeveloperEntries); ++i) {
        const DeveloperEntry& entry = kDeveloperEntries[i];
        // Centres run -480, -160, 160, 480; a fifth entry would land at 800, outside the page's
        // half width of 640.
        ui::button(page, entry.name, {-480 + 320 * static_cast<float>(i), -285}, {200, 50},
                   entry.caption,
                   ui::call(menu.buttons, &game::ButtonClickActions::actionOfButton,
                            std::string(entry.buttonType)),
                   ui::kSmallFont);
    }
}

}  // namespace scenes
