#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "profile/ProfileKeys.h"
#include "tests/menus/RewardListScene.h"

namespace game {
namespace {

using testing::RewardListScene;

constexpr float kLongestSession = 60 * 60;  // seconds: a day's play

// The chiefs that any three won campaign missions with chiefs in them yield: the three
// layouts with the fewest chiefs, as long as they have any.
int chiefsOfThreeMissions() {
    pugi::xml_document layouts;
    EXPECT_TRUE(layouts.load_file(DUNMERE_DATA_DIR "/Levels/Dunmere.xml"));
    std::vector<int> chiefs;
    for (pugi::xml_node level : layouts.document_element().children("Level")) {
        int count = 0;
        for (pugi::xml_node enemy : level.children("Enemy")) {
            count += std::string(enemy.attribute("rank").value()) == "Chiefs";
        }
        if (count > 0) chiefs.push_back(count);
    }
    std::sort(chiefs.begin(), chiefs.end());
    EXPECT_GE(chiefs.size(), 3u);
    const std::size_t missions = std::min<std::size_t>(chiefs.size(), 3);
    return std::accumulate(chiefs.begin(), chiefs.begin() + static_cast<long>(missions), 0);
}

// Walks the shipped cycle as a player who meets and claims every goal each day: each day's
// goals fit a day's play, and the ninth day starts the cycle again with day 1's tasks open.
TEST(ShippedTasks, EveryDayOfTheCycleFitsADaysPlayAndTheNinthStartsAgain) {
    RewardListScene menu{std::filesystem::path(DUNMERE_DATA_DIR)};
    const int chiefBound = chiefsOfThreeMissions();
    for (int day = 1; day <= 8; ++day) {
        const std::string name = "day_" + std::to_string(day);
        SCOPED_TRACE(name);
        menu.open();
        ASSERT_EQ(menu.pref("Day"), name);
        EXPECT_EQ(menu.dayLabel->text(), "Day " + std::to_string(day));
        ASSERT_FALSE(menu.tasks().empty());
        float longest = 0;
        int mostKills = 0;
        for (const DailyTaskComponent* task : menu.tasks()) {
            EXPECT_EQ(menu.pref(task->object().name()), "NotDone") << task->object().name();
            EXPECT_GT(task->rewardValue, 0);
            if (task->taskType == "timer") {
                EXPECT_GT(task->totalTime, 0);
                EXPECT_LE(task->totalTime, kLongestSession);
                longest = std::max(longest, task->totalTime);
            } else {
                EXPECT_GT(task->totalKill, 0);
                EXPECT_LE(task->totalKill, chiefBound);
                mostKills = std::max(mostKills, task->totalKill);
            }
        }
        // A day's play: the chiefs killed and the time spent in missions.
        menu.prefs().setInt(keys::DailyChiefsKills, mostKills);
        menu.prefs().setFloat(keys::Timer, longest);
        menu.open();
        const int cash = menu.prefs().getInt(keys::TotalCash);
        const int gold = menu.prefs().getInt(keys::TotalGold);
        int cashPaid = 0;
        int goldPaid = 0;
        for (DailyTaskComponent* task : menu.tasks()) {
            ASSERT_EQ(menu.claim(*task), "TaskDone: Task Completed!") << task->object().name();
            (task->rewardType == "cash" ? cashPaid : goldPaid) += task->rewardValue;
        }
        EXPECT_EQ(menu.prefs().getInt(keys::TotalCash), cash + cashPaid);
        EXPECT_EQ(menu.prefs().getInt(keys::TotalGold), gold + goldPaid);
        EXPECT_EQ(menu.pref("DailyTaskAll"), "Done");
        menu.prefs().deleteKey(keys::Timer);
        menu.advanceClock(24.5);
    }
    menu.open();
    EXPECT_EQ(menu.pref("Day"), "day_1");
    for (DailyTaskComponent* task : menu.tasks()) {
        EXPECT_EQ(menu.pref(task->object().name()), "NotDone") << task->object().name();
        EXPECT_EQ(menu.claim(*task), "TaskNotDone: Task is in progress!");
    }
}

}  // namespace
}  // namespace game
