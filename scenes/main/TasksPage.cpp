/*
 * Fills the tasks page with a title, two tab buttons and the back button. A press on a tab hands
 * that tab's own type string to actionOfButton, so what a tab opens is decided by its row in the
 * table.
 */
#include <string>

#include "engine/core/Object.h"
#include "menus/ButtonClickActions.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

// The tasks page around its two sub-panels, with a tab for each below them.
void buildTasksPage(const MainMenu& menu, engine::Object& page) {
    ui::label(page, "Title", {0, 250}, {600, 60}, "Tasks", 36);
    // The tabs sit 240 apart and are 220 wide, which leaves a gap of 20 between them.
    const struct {
        const char* name;
        const char* caption;
        float x;
        const char* buttonType;
    } tabs[] = {{"DailyTab", "Daily Tasks", -120, "daily_tasks"},
                {"AchievementsTab", "Achievements", 120, "achievements"}};
    for (const auto& tab : tabs) {
        ui::button(page, tab.name, {tab.x, ui::kFootRow}, {220, 56}, tab.caption,
                   ui::call(menu.buttons, &game::ButtonClickActions::actionOfButton,
                            std::string(tab.buttonType)));
    }
    backButton(menu, page);
}

}  // namespace scenes
