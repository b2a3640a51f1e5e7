#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Console.h"
#include "engine/core/Runtime.h"
#include "menus/RewardEntry.h"
#include "profile/UpdateSettings.h"
#include "profile/XmlText.h"
#include "scenes/Registry.h"
#include "support/ScriptedGame.h"
#include "support/TempFolder.h"

namespace app {
namespace {

constexpr const char* kList = "Canvas/Tasks/DailyTasks/List/";
constexpr int kDaySeconds = 88200;  // a day and a half hour: the next task day is due

struct Task {
    std::string key;  // the item's name, its status key
    game::RewardEntry entry;
};

// The shipped tasks of every day, named as the list names their items.
std::vector<std::vector<Task>> shippedDays(engine::Runtime& runtime) {
    const std::string text = runtime.resources().text("CustomData/Tasks").value_or("");
    const pugi::xml_document document = game::xml::parse(text);
    std::vector<std::vector<Task>> days;
    for (pugi::xml_node day : game::xml::root(document).last_child().children()) {
        auto& tasks = days.emplace_back();
        int timers = 0;
        int kills = 0;
        for (const game::RewardEntry& entry : game::RewardEntry::readAll(day)) {
            const int n = ++(entry.task_type == "timer" ? timers : kills);
            const std::string key = entry.task_type + "_Task" + day.name();
            tasks.push_back({n == 1 ? key : key + "_" + std::to_string(n), entry});
        }
    }
    return days;
}

// The road of a player who wins a campaign mission, claims the day's tasks in the menu and
// comes back every day for nine days, claiming everything; and who claims an achievement once.
class TasksRoad : public ::testing::Test, public support::ScriptedGame {
protected:
    TasksRoad() : ScriptedGame(7, engine::DateTime(2026, 3, 9, 12, 0, 0)) {}

    // Presses a claim button and closes the pop-up it raises, printing its title.
    static std::string claim(const std::string& button, const std::string& popUp) {
        return "click " + button + "\nstep 1\ntext Canvas/" + popUp +
               "/Panel/Title\nclick Canvas/" + popUp + "/Panel/Action\nstep 1\n";
    }
    static std::string openTasks() { return "step 3\nclick Canvas/MainMenu/Tasks\nstep 2\n"; }

    // Back to the menu through the win screen (the mission's time counts as play time), the
    // first day's kill task and five-minute task claimed, then the achievement: reached at a
    // redraw, claimed once, refused the second time.
    static std::string firstDay() {
        return "click Canvas/GameComplete/Menu\nuntil scene MainMenuQuill\n" + openTasks() +
               "pref get Timer\npref set total_cash int 0\npref set total_gold int 0\n"
               "text Canvas/Tasks/DailyTasks/Day\n"
               "text " +
               kList + "kill_target_Taskday_1/Status\n" +
               claim(std::string(kList).append("kill_target_Taskday_1/Claim"), "TaskDone") +
               // Four minutes more of play, then the rest of the five-minute task in the menu.
               "pref set Timer float 240\nscene load Main\n" + openTasks() + "wait 61\n" +
               claim(std::string(kList).append("timer_Taskday_1/Claim"), "TaskDone") +
               claim(std::string(kList).append("timer_Taskday_1/Claim"), "TaskClaimedDone") +
               "pref get DailyTaskAll\n"
               "pref set curr_lvl int 5\nbroadcast Canvas UpdateRecords\n"
               "text Canvas/Tasks/GameAch/List/ach_level_Achi/Status\n"
               "click Canvas/Tasks/AchievementsTab\nstep 1\n" +
               claim("Canvas/Tasks/GameAch/List/ach_level_Achi/Claim", "AchievementDone") +
               claim("Canvas/Tasks/GameAch/List/ach_level_Achi/Claim", "AchievementClaimedDone") +
               "pref get total_gold\npref get total_cash\n";
    }

    // A day later: the day's play time and kills are reached (the kill task's status is shown
    // before and after the redraw that brings the kills in) and every task of the day claimed.
    static std::string laterDay(const std::vector<Task>& tasks) {
        int minutes = 0;
        int kills = 0;
        std::string killStatus;
        for (const Task& task : tasks) {
            int& most = task.entry.task_type == "timer" ? minutes : kills;
            most = std::max(most, task.entry.task_target);
            if (task.entry.task_type != "timer")
                killStatus =
                    std::string("text ").append(kList).append(task.key).append("/Status\n");
        }
        std::string script = "clock advance " + std::to_string(kDaySeconds) +
                             "\npref set Timer float " + std::to_string(minutes * 60) +
                             "\nscene load Main\n" + openTasks() +
                             "text Canvas/Tasks/DailyTasks/Day\npref set Daily_Chiefs_kills int " +
                             std::to_string(kills) + "\n" + killStatus +
                             "broadcast Canvas UpdateRecords\n" + killStatus;
        for (const Task& task : tasks) script += claim(kList + task.key + "/Claim", "TaskDone");
        return script + "pref get DailyTaskAll\n";
    }

    // What the first day printed: the mission's time counted, its chief, then the play time;
    // the achievement unlocked once.
    static void expectFirstDay(const std::string& out) {
        const auto timer = out.find("pref Timer float ");
        ASSERT_NE(timer, std::string::npos) << out;
        EXPECT_GT(std::stof(out.substr(timer + 17)), 1.0f) << out;
        EXPECT_NE(out.find("text Canvas/Tasks/DailyTasks/Day Day 1\ntext " + std::string(kList) +
                           "kill_target_Taskday_1/Status 1/1\ntext Canvas/TaskDone/Panel/Title "
                           "Task Completed!\n"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("Title Task Completed!\ntext Canvas/TaskClaimedDone/Panel/Title Already "
                           "Claimed\npref DailyTaskAll string Done\n"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("broadcast UpdateRecords"), std::string::npos);
        EXPECT_NE(out.find("ach_level_Achi/Status 5/5\n"), std::string::npos) << out;
        EXPECT_NE(out.find("AchievementDone/Panel/Title Achievement Unlocked!\ntext "
                           "Canvas/AchievementClaimedDone/Panel/Title Already Unlocked\n"),
                  std::string::npos)
            << out;
    }
};

TEST_F(TasksRoad, NineDaysOfClaimsAndAnAchievementClaimedOnce) {
    Options level4;
    level4.level = 4;  // one chief among its enemies
    std::ostringstream played;
    ASSERT_EQ(runAutoplay(*runtime, level4, played), 0) << played.str();

    const std::vector<std::vector<Task>> days = shippedDays(*runtime);
    ASSERT_EQ(days.size(), 8u);
    std::string script = firstDay();
    int cash = days[0][0].entry.reward_value;
    int gold = days[0][1].entry.reward_value + 20;  // and the 20 gold of reaching level 5
    // Days 2 to 8 and the ninth, which is day 1 again.
    for (int n = 2; n <= 9; ++n) {
        const std::vector<Task>& tasks = days[static_cast<std::size_t>((n - 1) % 8)];
        script += laterDay(tasks);
        for (const Task& task : tasks) {
            (task.entry.reward_type == "cash" ? cash : gold) += task.entry.reward_value;
        }
    }
    script += "pref get total_cash\npref get total_gold\n";
    const std::string out = run(script);

    expectFirstDay(out);
    // The kills of the day reach the list at the broadcast.
    const std::string status = "text " + std::string(kList) + "kill_target_Taskday_2/Status ";
    const auto before = out.find(status + "0/1\nbroadcast UpdateRecords ");
    ASSERT_NE(before, std::string::npos) << out;
    EXPECT_EQ(out.find(status, before + status.size()), out.find(status + "1/1\n", before)) << out;
    for (int n = 2; n <= 9; ++n) {
        const int shown = (n - 1) % 8 + 1;
        EXPECT_NE(out.find("Day Day " + std::to_string(shown) + "\n"), std::string::npos) << n;
    }
    // Every claim of the nine days paid, the achievement once.
    const std::string totals = "pref total_cash int " + std::to_string(cash) +
                               "\npref total_gold int " + std::to_string(gold) + "\n";
    EXPECT_EQ(out.substr(out.size() - totals.size()), totals) << out;
    EXPECT_EQ(runtime->preferences().getString("Day"), "day_1");
}

}  // namespace
}  // namespace app
