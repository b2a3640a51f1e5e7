/*
 * Opens the daily task list over small task documents with a controlled clock and checks the
 * stored progress against what the list shows. The saved moment and day decide which day's tasks
 * are built, each task keeps its state under its own key, and claiming them all closes the day so
 * that a later start can move on. Preferences written before the list is opened stand for an
 * earlier session. Progress made afterwards reaches timer tasks through steps and kill tasks
 * through the broadcast, so a test that changes the kill count must broadcast before it looks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/DailyTaskComponent.h"
#include "profile/GameConstants.h"
#include "profile/ProfileKeys.h"
#include "support/NamedCases.h"
#include "tests/menus/RewardListScene.h"

namespace game {
namespace {

using support::PrintTo;
using testing::RewardListScene;

// A task element of a Tasks document.
std::string task(const std::string& type, int target, const std::string& reward = "cash",
                 int value = 100) {
    // The strings go into the document unescaped, so a type or reward must not contain XML markup.
    // The title is only the type and target, such as "timer 5".
    return "<task><title>" + type + " " + std::to_string(target) + "</title><task_type>" + type +
           "</task_type><reward_type>" + reward + "</reward_type><task_target>" +
           std::to_string(target) + "</task_target><reward_value>" + std::to_string(value) +
           "</reward_value></task>";
}

// A Tasks document whose days 1 to 8 each hold a 5-minute task and a 3-chief task, unless
// `days` gives a day other tasks.
std::string tasksDocument(const std::vector<std::pair<int, std::string>>& days = {}) {
    std::string text = "<?xml version=\"1.0\"?><tasks><version>1</version><days>";
    for (int n = 1; n <= 8; ++n) {
        std::string tasks = task("timer", 5) + task("kill_target", 3, "gold", 5);
        // A day's own tasks replace the usual two entirely; if a day is listed twice, the last
        // entry wins.
        for (const auto& [day, own] : days) {
            if (day == n) tasks = own;
        }
        text += "<day_" + std::to_string(n) + ">" + tasks + "</day_" + std::to_string(n) + ">";
    }
    return text + "</days></tasks>";
}

// Keeps the order of the list, so comparing the names also checks the order in which the tasks
// were built. An item's object name doubles as the key of its stored state.
std::vector<std::string> names(const std::vector<DailyTaskComponent*>& items) {
    std::vector<std::string> found;
    for (const auto* item : items) found.push_back(item->object().name());
    return found;
}

TEST(DailyTasks, TheFirstStartEverOpensDayOne) {
    RewardListScene menu(tasksDocument());
    menu.open();
    // The default of -1 tells a timer stored as 0 from one that was never written.
    EXPECT_EQ(menu.prefs().getFloat(keys::Timer, -1), 0);
    EXPECT_NEAR(menu.secondsAfterMonday("NowDate"), 0, 1);
    EXPECT_EQ(menu.pref("Day"), "day_1");
    EXPECT_EQ(menu.dayLabel->text(), "Day 1");
    EXPECT_EQ(names(menu.tasks()),
              (std::vector<std::string>{"timer_Taskday_1", "kill_target_Taskday_1"}));
    EXPECT_EQ(menu.pref("timer_Taskday_1"), "NotDone");
    EXPECT_EQ(menu.prefs().getInt(keys::TotalDailyTask), 2);
    // One cell per row, top down, in a container sized to the two rows.
    const auto* first = menu.tasks()[0]->object().getComponent<engine::RectTransform>();
    const auto* second = menu.tasks()[1]->object().getComponent<engine::RectTransform>();
    // Rows are 100 high and laid out around the middle of the container, so with two of them the
    // first lies from 0 to 100 and the second from -100 to 0.
    EXPECT_EQ(first->offsetMin(), (engine::Vec2{-300, 0}));
    EXPECT_EQ(first->offsetMax(), (engine::Vec2{300, 100}));
    EXPECT_EQ(second->offsetMin(), (engine::Vec2{-300, -100}));
    EXPECT_EQ(menu.taskList->object().getComponent<engine::RectTransform>()->sizeDelta.y, 200);
}

// What a start `hours` after the last roll-over does, by the day's state before it.
struct RollOverCase {
    const char* name;
    // Time since the stored moment; a negative value puts that moment in the future, as after the
    // clock was set back.
    double hours;
    const char* allClaimed;  // "DailyTaskAll" before
    const char* dayBefore;
    const char* dayAfter;
    // A roll-over is not the same as a new day: after a day with unclaimed tasks the moment is
    // renewed while the day stays.
    bool rollsOver;  // "Login" set and "NowDate" renewed
    const char* label;
};

class DailyTasksRollOver : public ::testing::TestWithParam<RollOverCase> {};

// Two conditions are kept apart here. A whole day since the stored moment renews that moment and
// marks the login, and the day number moves only if every task was claimed as well. Thirty hours
// with open tasks on day_3 therefore give a roll-over that stays on day_3.
TEST_P(DailyTasksRollOver, MovesTheDayOnlyAfterAWholeDayWithEveryTaskClaimed) {
    const RollOverCase& c = GetParam();
    RewardListScene menu(tasksDocument());
    // The clock stands at kMonday, so subtracting -36 hours stores a moment a day and a half ahead
    // of it.
    const engine::DateTime last = testing::kMonday - engine::TimeSpan::fromSeconds(c.hours * 3600);
    menu.prefs().setString(keys::NowDate, last.toStoredText());
    menu.prefs().setString(keys::DailyTaskAll, c.allClaimed);
    menu.prefs().setString(keys::Day, c.dayBefore);
    // A count that is not zero shows whether the kills are cleared, which must happen only when
    // the day changes.
    menu.prefs().setInt(keys::DailyChiefsKills, 2);
    menu.open();
    EXPECT_EQ(menu.pref("Day"), c.dayAfter);
    EXPECT_EQ(menu.dayLabel->text(), c.label);
    EXPECT_EQ(menu.pref("Login"), c.rollsOver ? "Done" : "");
    // The std::string makes this compare the texts; two plain char pointers would be compared by
    // address.
    const bool advanced = std::string(c.dayBefore) != c.dayAfter;
    EXPECT_NEAR(menu.secondsAfterMonday("NowDate"),
                c.rollsOver || c.hours < 0 ? 0 : -c.hours * 3600, 1);
    EXPECT_EQ(menu.prefs().getInt(keys::DailyChiefsKills), advanced ? 0 : 2);
    EXPECT_EQ(menu.pref("DailyTaskAll"), advanced ? "NotDone" : c.allClaimed);
    // The names of the built tasks carry the day, so this shows that the list was built after the
    // day was settled and not before.
    EXPECT_EQ(menu.tasks().at(0)->object().name(), std::string("timer_Task") + c.dayAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DailyTasksRollOver,
    ::testing::Values(
        RollOverCase{"DayNotFinished", 30, "NotDone", "day_3", "day_3", true, "Day 3"},
        RollOverCase{"DayFinished", 30, "Done", "day_3", "day_4", true, "Day 4"},
        RollOverCase{"SeventhDayGivesTheEighth", 30, "Done", "day_7", "day_8", true, "Day 8"},
        RollOverCase{"EighthDayWrapsToTheFirst", 30, "Done", "day_8", "day_1", true, "Day 1"},
        RollOverCase{"UnknownDayRestartsTheCycle", 30, "Done", "day_12", "day_1", true, "Day 1"},
        RollOverCase{"LessThanADay", 23.9, "Done", "day_2", "day_2", false, "Day 2"},
        // The clock was set back a day and a half: no roll-over, and the next one comes a whole
        // day after now rather than after the stored moment.
        RollOverCase{"ClockSetBack", -36, "Done", "day_2", "day_2", false, "Day 2"}),
    support::CaseName());

TEST(DailyTasks, AClockSetBackDelaysTheNextDayByNoMoreThanADay) {
    RewardListScene menu(tasksDocument());
    menu.prefs().setString(
        keys::NowDate,
        (testing::kMonday + engine::TimeSpan::fromSeconds(5 * 86400.0)).toStoredText());
    menu.prefs().setString(keys::DailyTaskAll, "Done");
    menu.open();
    EXPECT_EQ(menu.pref("Day"), "day_1");
    // The first start moved the stored moment back to now, so a little over 24 hours from there is
    // enough for day_2.
    menu.advanceClock(24.5);
    menu.open();
    EXPECT_EQ(menu.pref("Day"), "day_2");
}

TEST(DailyTasks, AnUnreadableNowDateIsTakenAsNow) {
    RewardListScene menu(tasksDocument());
    // A text that does not parse as a date must neither stop the list from being built nor stay in
    // the preferences.
    menu.prefs().setString(keys::NowDate, "yesterday");
    menu.open();
    EXPECT_NEAR(menu.secondsAfterMonday("NowDate"), 0, 1);
    EXPECT_EQ(menu.tasks().size(), 2u);
}

TEST(DailyTasks, EnteringADayAgainStartsItsTasksAfresh) {
    RewardListScene menu(tasksDocument({{2, task("timer", 5) + task("timer", 9)}}));
    // These are leftovers from an earlier round of the cycle. The two keys of day 2 must be reset
    // on entering that day, or its tasks would show as claimed from the start; the key of day 1
    // must not be touched.
    for (const char* key : {"timer_Taskday_2", "timer_Taskday_2_2", "kill_target_Taskday_1"}) {
        menu.prefs().setString(key, "Claimed");
    }
    menu.prefs().setString(keys::Day, "day_1");
    menu.prefs().setString(keys::DailyTaskAll, "Done");
    menu.prefs().setString(keys::NowDate, testing::kMonday.toStoredText());
    // A little over a day after the stored moment and with the day closed, so this start moves
    // from day_1 to day_2.
    menu.advanceClock(25);
    menu.open();
    ASSERT_EQ(menu.pref("Day"), "day_2");
    EXPECT_EQ(menu.pref("timer_Taskday_2"), "NotDone");
    EXPECT_EQ(menu.pref("timer_Taskday_2_2"), "NotDone");
    EXPECT_EQ(menu.pref("kill_target_Taskday_1"), "Claimed");
    for (auto* item : menu.tasks()) EXPECT_EQ(RewardListScene::buttonLabel(*item), "In Progress");
    // Both tasks count as open again, even though their keys said claimed before.
    EXPECT_EQ(menu.prefs().getInt(keys::TotalDailyTask), 2);
}

TEST(DailyTasks, AnUnknownTaskTypeBuildsNoItemAndDoesNotHoldTheDayOpen) {
    RewardListScene menu(
        tasksDocument({{1, task("timer", 5) + task("swim", 2) + task("kill_target", 1)}}));
    menu.prefs().setFloat(keys::Timer, 300);
    menu.prefs().setInt(keys::DailyChiefsKills, 1);
    menu.open();
    EXPECT_EQ(names(menu.tasks()),
              (std::vector<std::string>{"timer_Taskday_1", "kill_target_Taskday_1"}));
    // Only tasks that were built are counted. If the unknown one were included, the count could
    // never reach zero and the day would never close.
    EXPECT_EQ(menu.prefs().getInt(keys::TotalDailyTask), 2);
    EXPECT_TRUE(menu.runtime->log().contains(engine::LogLevel::Warning, "\"swim\""));
    // The cell of the unknown task stays empty: the kill task sits in the third row.
    const auto* kill = menu.tasks()[1]->object().getComponent<engine::RectTransform>();
    // Three rows make the container 300 high, from 150 down to -150, so the third row ends at
    // -150. Had the gap been closed up, the row would end at -100.
    EXPECT_EQ(kill->offsetMin().y, -150);
    // The 300 seconds and the one kill stored above already meet both goals, so each claim
    // succeeds without further play.
    for (auto* item : menu.tasks()) EXPECT_EQ(menu.claim(*item), "TaskDone: Task Completed!");
    EXPECT_EQ(menu.pref("DailyTaskAll"), "Done");
    menu.advanceClock(24.5);
    menu.open();
    EXPECT_EQ(menu.pref("Day"), "day_2");
}

TEST(DailyTasks, TasksOfOneTypeOnADayKeepKeysOfTheirOwn) {
    RewardListScene menu(tasksDocument(
        {{1, task("kill_target", 1, "gold", 5) + task("kill_target", 4, "gold", 20)}}));
    menu.prefs().setInt(keys::DailyChiefsKills, 1);
    menu.prefs().setInt(keys::TotalGold, 0);
    menu.open();
    EXPECT_EQ(names(menu.tasks()),
              (std::vector<std::string>{"kill_target_Taskday_1", "kill_target_Taskday_1_2"}));
    EXPECT_EQ(menu.claim(*menu.tasks()[0]), "TaskDone: Task Completed!");
    // This adds to the stored count, so 1 + 3 = 4 meets the second goal exactly.
    GameConstants::setDailyChiefs(menu.prefs(), 3);
    menu.broadcastUpdateRecords();
    EXPECT_EQ(menu.pref("kill_target_Taskday_1_2"), "Done");
    EXPECT_EQ(menu.claim(*menu.tasks()[1]), "TaskDone: Task Completed!");
    // Each reward is paid once, 5 and then 20.
    EXPECT_EQ(menu.prefs().getInt(keys::TotalGold), 25);
    EXPECT_EQ(menu.pref("DailyTaskAll"), "Done");
}

// Follows both tasks through every state. A claim before the goal is refused, the first one after
// it pays and lowers the open count, and later ones pay nothing. The claim that brings the count
// to zero also closes the day.
TEST(DailyTasks, AClaimPaysOnceAndTheLastOneClosesTheDay) {
    RewardListScene menu(tasksDocument());
    menu.prefs().setInt(keys::TotalCash, 0);
    menu.prefs().setInt(keys::TotalGold, 0);
    menu.open();
    DailyTaskComponent& timer = *menu.tasks().at(0);
    DailyTaskComponent& kills = *menu.tasks().at(1);
    EXPECT_EQ(menu.claim(kills), "TaskNotDone: Task is in progress!");
    EXPECT_EQ(menu.lastMessage, "Complete it to claim your reward.");

    menu.prefs().setInt(keys::DailyChiefsKills, 3);
    // A kill task does not look at the changed count until this broadcast, and a claim goes by the
    // state it finds then.
    menu.broadcastUpdateRecords();
    EXPECT_EQ(menu.claim(kills), "TaskDone: Task Completed!");
    EXPECT_EQ(menu.lastMessage, "Congrats! You got 5 Gold Reward!");
    // Claiming in place writes the label with an exclamation mark; a task already claimed when the
    // list is built shows it without one.
    EXPECT_EQ(RewardListScene::buttonLabel(kills), "Claimed!");
    EXPECT_EQ(menu.pref("kill_target_Taskday_1"), "Claimed");
    EXPECT_EQ(menu.prefs().getInt(keys::TotalDailyTask), 1);
    EXPECT_EQ(kills.object().getComponent<engine::AudioSource>()->timesPlayed("collected"), 1);
    EXPECT_EQ(menu.claim(kills), "TaskClaimedDone: Already Claimed");
    // The day is still open because of the timer task, so the message does not speak of tomorrow
    // yet. Once the day is closed the same refusal gives the longer text.
    EXPECT_EQ(menu.lastMessage, "You have claimed this reward");
    EXPECT_EQ(menu.prefs().getInt(keys::TotalGold), 5);

    // There are 60 steps to a second, so this is the five minutes of the goal in steps, with one
    // more to be past it.
    menu.step(5 * 60 * 60 + 1);
    EXPECT_EQ(menu.claim(timer), "TaskDone: Task Completed!");
    EXPECT_EQ(menu.lastMessage, "Congrats! You got 100 Cash Reward!");
    EXPECT_EQ(menu.prefs().getInt(keys::TotalCash), 100);
    EXPECT_EQ(menu.pref("DailyTaskAll"), "Done");
    EXPECT_EQ(menu.prefs().getInt(keys::TotalDailyTask), 0);
    EXPECT_EQ(menu.claim(timer), "TaskClaimedDone: Already Claimed");
    EXPECT_EQ(menu.lastMessage,
              "You have claimed this reward \n already Come back tomorrow for more");
    EXPECT_EQ(menu.prefs().getInt(keys::TotalCash), 100);
}

TEST(DailyTasks, ATimerTaskShowsTheTimePlayedTowardItsGoal) {
    RewardListScene menu(tasksDocument({{1, task("timer", 10)}}));
    menu.prefs().setFloat(keys::Timer, 420);
    menu.open();
    DailyTaskComponent& timer = *menu.tasks().at(0);
    // The stored timer counts seconds while the goal is given in minutes, so 420 shows as 7:00 and
    // the goal of 10 is 600 seconds.
    EXPECT_EQ(timer.taskStatus->text(), "7:00 / 10:00");
    EXPECT_NEAR(timer.bar->fillAmount(), 420.0f / 600, 1e-3) << "the bar as far as the count";
    EXPECT_EQ(RewardListScene::buttonLabel(timer), "In Progress");
    // 179 seconds bring the timer to 599, one short of the goal; the 60 steps that follow reach
    // it.
    menu.step(179 * 60);
    EXPECT_EQ(menu.pref("timer_Taskday_1"), "NotDone");
    menu.step(60);
    EXPECT_EQ(menu.pref("timer_Taskday_1"), "Done");
    EXPECT_EQ(timer.taskStatus->text(), "10:00 / 10:00");
    EXPECT_EQ(timer.bar->fillAmount(), 1);
    EXPECT_EQ(RewardListScene::buttonLabel(timer), "Claim");
    // The goal stays met on every later step, but the sound belongs to the moment of completion
    // and must play once.
    EXPECT_EQ(timer.object().getComponent<engine::AudioSource>()->timesPlayed("completed"), 1);
}

TEST(DailyTasks, AKillTaskRedrawsOnUpdateRecords) {
    RewardListScene menu(tasksDocument({{1, task("kill_target", 3)}}));
    menu.prefs().setInt(keys::DailyChiefsKills, 2);
    menu.open();
    DailyTaskComponent& kills = *menu.tasks().at(0);
    EXPECT_EQ(kills.taskStatus->text(), "2/3");
    EXPECT_NEAR(kills.bar->fillAmount(), 2.0f / 3, 1e-6);
    // Adds one kill to the two stored, which just reaches the goal of three.
    GameConstants::setDailyChiefs(menu.prefs(), 1);
    menu.broadcastUpdateRecords();
    EXPECT_EQ(kills.taskStatus->text(), "3/3");
    EXPECT_EQ(menu.pref("kill_target_Taskday_1"), "Done");
    EXPECT_EQ(RewardListScene::buttonLabel(kills), "Claim");
}

TEST(DailyTasks, ClaimedTasksCountOnceWhenTheListIsBuilt) {
    RewardListScene menu(tasksDocument());
    menu.prefs().setString("timer_Taskday_1", "Claimed");
    menu.prefs().setString("kill_target_Taskday_1", "Claimed");
    menu.open();
    menu.step();
    // Both tasks were claimed in an earlier session, so building the list must leave none open.
    // The broadcast and the steps further down must not subtract them a second time and take the
    // count below zero.
    EXPECT_EQ(menu.prefs().getInt(keys::TotalDailyTask), 0);
    for (auto* item : menu.tasks()) {
        EXPECT_EQ(RewardListScene::buttonLabel(*item), "Claimed");
        EXPECT_EQ(item->bar->fillAmount(), 1);
    }
    // No kills are stored in this test, so a claimed task shows its goal as reached whatever the
    // current count is.
    EXPECT_EQ(menu.tasks()[1]->taskStatus->text(), "3/3");
    menu.broadcastUpdateRecords();
    menu.step(5);
    EXPECT_EQ(menu.prefs().getInt(keys::TotalDailyTask), 0);
}

TEST(DailyTasks, AGoalOfNothingIsMetAtOnce) {
    // With a target of zero the share done would be 0 / 0, so the bar needs a full value of its
    // own and cannot rely on the division.
    RewardListScene menu(tasksDocument({{1, task("timer", 0) + task("kill_target", 0)}}));
    menu.open();
    menu.step();
    for (auto* item : menu.tasks()) {
        EXPECT_EQ(menu.pref(item->object().name()), "Done");
        EXPECT_EQ(item->bar->fillAmount(), 1);
    }
}

TEST(DailyTasks, QuittingForgetsThePlayTime) {
    RewardListScene menu(tasksDocument());
    menu.open();
    menu.prefs().setFloat(keys::Timer, 300);
    menu.runtime->quit();
    // The key itself is removed, not set to zero, so the play time of one session does not count
    // toward the tasks of the next.
    EXPECT_FALSE(menu.prefs().hasKey(keys::Timer));
}

TEST(DailyTasks, ADocumentWithoutTheDayBuildsNothingAndKeepsTheCount) {
    RewardListScene menu(tasksDocument());
    // The document ends at day_8. No roll-over is due on this start, so the stored day is not
    // brought back into the cycle and matches nothing.
    menu.prefs().setString(keys::Day, "day_9");
    menu.prefs().setInt(keys::TotalDailyTask, 1);
    menu.open();
    EXPECT_TRUE(menu.tasks().empty());
    // With no tasks built there is nothing to count, and the stored number must not be overwritten
    // with zero, which would look like a finished day.
    EXPECT_EQ(menu.prefs().getInt(keys::TotalDailyTask), 1);
}

}  // namespace
}  // namespace game
