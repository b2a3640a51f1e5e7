/*
 * Builds a plain page with a title, a line of text, a store button and the back button.
 */
#include <string>

#include "engine/core/Runtime.h"
#include "menus/ButtonClickActions.h"
#include "menus/GameController.h"
#include "menus/MenuSettings.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

void buildMoreGamesPage(const MainMenu& menu, engine::Object& page) {
    ui::label(page, "Title", {0, 250}, {600, 60}, "More Games", 36);
    ui::label(page, "Text", {0, 80}, {900, 60}, "Find the other games of the Dunmere team.");
    // Read while the page is built and copied into the button's action, so a later change of the
    // setting does not reach this button.
    const std::string address = game::MenuSettings::of(menu.runtime).moreGamesUrl;
    ui::button(page, "Open", {0, -40}, {300, 70}, "Open Store",
               ui::call(menu.controller, &game::GameController::MoreGames, address));
    backButton(menu, page);
}

}  // namespace scenes
