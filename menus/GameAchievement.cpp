/*
 * Turns the rows of an XML document into grid items whose object names double as the profile keys
 * of their status. Control runs from enabling through parsing to drawing, and the inherited
 * columns hold the parsed rows in between. They must be filled before drawing, because both
 * drawing callbacks index them by row.
 */
#include "menus/GameAchievement.h"

#include <map>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "menus/GameAchievementComponents.h"
#include "menus/ItemGrid.h"
#include "menus/RewardEntry.h"
#include "menus/RewardItem.h"
#include "profile/ProfileKeys.h"
#include "profile/ReadOrReport.h"
#include "profile/XmlText.h"

namespace game {

namespace {

// "task_type" of the document, the item's kind and the goal field that kind reads.
struct GoalKind {
    std::string_view taskType;
    std::string_view killType;
    int GameAchievementComponents::*goal;
};

// Both kill kinds share one goal field, since killType decides which total it is compared with. A
// new task type needs a row here and a matching branch in GameAchievementComponents::refresh.
constexpr GoalKind kKinds[] = {
    {"ach_level", "ach_level", &GameAchievementComponents::totalLevel},
    {"kill_chiefs", "chief", &GameAchievementComponents::totalKill},
    {"kill_ranger", "ranger", &GameAchievementComponents::totalKill},
    {"ach_cash", "ach_cash", &GameAchievementComponents::totalCash},
    {"ach_gold", "ach_gold", &GameAchievementComponents::totalGold},
};

const GoalKind* kindOf(std::string_view taskType) {
    for (const GoalKind& kind : kKinds) {
        if (kind.taskType == taskType) return &kind;
    }
    return nullptr;
}

}  // namespace

void GameAchievement::onEnable() {
    readDocument(runtime(), kResource, [this](const std::string& text) { readingData(text); });
}

void GameAchievement::readingData(std::string_view file) {
    const pugi::xml_document document = xml::parse(file);
    const std::vector<RewardEntry> entries = RewardEntry::readAll(xml::root(document).last_child());
    size = static_cast<int>(entries.size());
    assign(entries);
    DrawingTasks();
}

void GameAchievement::DrawingTasks() {
    auto& prefs = runtime().preferences();
    std::map<std::string, int, std::less<>> ordinals;
    // The ordinal counts rows of one type from 1, so a second kill_chiefs row gets 2 and thus its
    // own key. It has a side effect, so call it once per row; reordering rows of one type ties
    // saved statuses to other achievements.
    auto nameOf = [&](int i) {
        return keys::nthEntry(keys::achievement(task_type[i]), ++ordinals[task_type[i]]);
    };
    auto setUp = [&](engine::Object& item, int i) {
        const std::string& key = item.name();
        if (!prefs.hasKey(key)) prefs.setString(key, reward_item::kNotDone);
        auto* achievement = item.getComponent<GameAchievementComponents>();
        if (!achievement) {
            runtime().log().warning(
                "GameAchievement: the item template has no GameAchievementComponents");
            return;
        }
        achievement->statusKey = key;
        const GoalKind* kind = kindOf(task_type[i]);
        if (!kind) {
            runtime().log().warning("GameAchievement: unknown achievement type \"" + task_type[i] +
                                    "\"");
            return;
        }
        // The kind and its goal go in before setReward, whose refresh already reads them.
        achievement->kill_type = kind->killType;
        achievement->*(kind->goal) = task_target[i];
        achievement->setReward(reward_type[i], reward_value[i]);
        achievement->setTaskTitle(title[i]);
    };
    ItemGrid::build(*this, itemTemplate, columnCount, static_cast<int>(entries()), nameOf, setUp);
}

}  // namespace game
