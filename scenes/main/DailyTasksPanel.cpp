#include "engine/core/Object.h"
#include "menus/DailyTasks.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"
#include "scenes/main/RewardItems.h"

namespace scenes {

// The day of the cycle over the day's tasks, one row each.
void buildDailyTasksPanel(const MainMenu& /*menu*/, engine::Object& panel) {
    engine::Text& day = ui::label(panel, "Day", {0, 185}, {300, 40}, "", 28);
    engine::Object& list = ui::box(panel, "List", {0, -25}, {kDailyTaskItemSize.x, 370});
    auto& tasks = list.addComponent<game::DailyTasks>();
    tasks.day = day;
    tasks.itemTemplate = dailyTaskItem();
}

}  // namespace scenes
