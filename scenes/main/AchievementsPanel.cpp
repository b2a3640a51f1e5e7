#include "engine/core/Object.h"
#include "menus/GameAchievement.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"
#include "scenes/main/RewardItems.h"

namespace scenes {

namespace {

constexpr int kColumns = 3;

}  // namespace

// The achievements as cards, three to a row.
void buildAchievementsPanel(const MainMenu& /*menu*/, engine::Object& panel) {
    engine::Object& list = ui::box(panel, "List", {0, 0}, {kAchievementItemSize.x * kColumns, 420});
    auto& achievements = list.addComponent<game::GameAchievement>();
    achievements.columnCount = kColumns;
    achievements.itemTemplate = achievementItem();
}

}  // namespace scenes
