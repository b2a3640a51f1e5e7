/*
 * Decides which day of the task cycle applies and builds that day's list. At start the roll-over
 * check runs first, since it may change the stored day; then the day's tasks are read from the
 * document, counted and turned into items. The profile carries the state between these steps: the
 * day, the moment of the last roll-over, the mark that all tasks were claimed, and a status per
 * task. A status key is also its item's name, and advanceDay has to form the same keys as
 * DrawingTasks.
 */
#include "menus/DailyTasks.h"

#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "menus/DailyTaskComponent.h"
#include "menus/ItemGrid.h"
#include "menus/RewardEntry.h"
#include "menus/RewardItem.h"
#include "profile/GameConstants.h"
#include "profile/ProfileKeys.h"
#include "profile/ReadOrReport.h"
#include "profile/XmlText.h"

namespace game {

namespace {

constexpr std::string_view kTimer = "timer";
constexpr std::string_view kKillTarget = "kill_target";
// advanceDay resets these types, and DrawingTasks keeps one counter for each. A further type also
// needs a place in isTaskType, in the choice of counter and in the set-up of the items.
constexpr std::string_view kTaskTypes[] = {kTimer, kKillTarget};

std::string dayName(int n) {
    return "day_" + std::to_string(n);
}

// The n of "day_n" for n in 1 ... 8; nullopt for anything else.
std::optional<int> dayNumber(std::string_view value) {
    for (int n = 1; n <= DailyTasks::kDays; ++n) {
        if (value == dayName(n)) return n;
    }
    return std::nullopt;
}

}  // namespace

bool DailyTasks::isTaskType(std::string_view type) {
    return type == kTimer || type == kKillTarget;
}

void DailyTasks::start() {
    auto& prefs = runtime().preferences();
    if (!prefs.hasKey(keys::Timer)) prefs.setFloat(keys::Timer, 0);
    checkDay();
    if (!prefs.hasKey(keys::Day)) prefs.setString(keys::Day, dayName(1));
    readDocument(runtime(), kResource, [this](const std::string& text) { readingData(text); });
    showDayLabel();
}

void DailyTasks::onApplicationQuit() {
    runtime().preferences().deleteKey(keys::Timer);
}

void DailyTasks::checkDay() {
    auto& prefs = runtime().preferences();
    currentDate = runtime().clock().now();
    std::optional<engine::DateTime> last;
    if (prefs.hasKey(keys::NowDate)) {
        last = engine::DateTime::fromStoredText(prefs.getString(keys::NowDate));
        if (!last) runtime().log().warning("DailyTasks: \"NowDate\" is not a moment; taken as now");
    }
    // A moment ahead of the clock (the clock was set back) would hold the next roll-over back
    // for as long as the clock was moved.
    if (!last || *last > currentDate) {
        prefs.setString(keys::NowDate, currentDate.toStoredText());
        last = currentDate;
    }
    Difference = currentDate - *last;
    // Elapsed time counts, not the calendar date: from 09:00 to 08:59 the next morning is still 0
    // days.
    if (Difference.days() < 1) return;
    prefs.setString(keys::Login, "Done");
    // Renewed even when tasks are still open, so the next chance to move on comes a full day after
    // this check. A long absence moves the cycle by one day at most.
    prefs.setString(keys::NowDate, currentDate.toStoredText());
    if (prefs.getString(keys::DailyTaskAll) != reward_item::kDone) return;
    // Without this reset the next roll-over would move on even with the new day's tasks unclaimed.
    prefs.setString(keys::DailyTaskAll, reward_item::kNotDone);
    advanceDay();
    GameConstants::resetDailyPrefs(prefs);
}

void DailyTasks::advanceDay() {
    auto& prefs = runtime().preferences();
    const std::optional<int> n = dayNumber(prefs.getString(keys::Day));
    // "day_3" leads to "day_4" and "day_8" back to "day_1"; a stored day that cannot be read also
    // starts over at "day_1".
    const std::string next = dayName(n && *n < kDays ? *n + 1 : 1);
    prefs.setString(keys::Day, next);
    // Tasks claimed when the cycle last passed this day must be earned again.
    for (std::string_view type : kTaskTypes) {
        // DrawingTasks numbers the tasks of each type from 1 without gaps, so the first missing
        // key ends the search.
        for (int ordinal = 1;; ++ordinal) {
            const std::string key = keys::nthEntry(keys::dailyTask(type, next), ordinal);
            if (!prefs.hasKey(key)) break;
            prefs.setString(key, reward_item::kNotDone);
        }
    }
}

void DailyTasks::readingData(std::string_view file) {
    auto& prefs = runtime().preferences();
    const pugi::xml_document document = xml::parse(file);
    const std::string today = prefs.getString(keys::Day);
    const pugi::xml_node days = xml::root(document).last_child();
    if (const pugi::xml_node tasks = days.child(today.c_str())) {
        const std::vector<RewardEntry> entries = RewardEntry::readAll(tasks);
        size = static_cast<int>(entries.size());
        assign(entries);
        // Counts the tasks that get an item, claimed or not. The items take off the claimed ones
        // on their first frame: three tasks with one claimed give 3, then 2.
        int claimable = 0;
        for (const RewardEntry& entry : entries) {
            if (isTaskType(entry.task_type)) {
                ++claimable;
            } else {
                runtime().log().warning("DailyTasks: " + today + " has a task of unknown type \"" +
                                        entry.task_type + "\" (\"" + entry.title +
                                        "\"); it is left out");
            }
        }
        // Only tasks that get an item can be claimed, so only they keep the day open.
        prefs.setInt(keys::TotalDailyTask, claimable);
    } else {
        runtime().log().warning("DailyTasks: the Tasks document has no " + today);
    }
    DrawingTasks();
}

void DailyTasks::DrawingTasks() {
    auto& prefs = runtime().preferences();
    const std::string today = prefs.getString(keys::Day);
    int ordinals[std::size(kTaskTypes)] = {};
    // Numbers the tasks within their type: timer, kill_target, timer become timer 1, kill_target 1
    // and timer 2. The counter rises on each call, so the keys are right only if the indices are
    // asked for once each and in order.
    auto nameOf = [&](int i) -> std::string {
        const std::string& type = task_type[i];
        if (!isTaskType(type)) return {};
        const int ordinal = ++ordinals[type == kTimer ? 0 : 1];
        return keys::nthEntry(keys::dailyTask(type, today), ordinal);
    };
    auto setUp = [&](engine::Object& item, int i) {
        const std::string& key = item.name();
        // Only a missing status is filled in, so a task done or claimed earlier keeps its state
        // when the list is built again.
        if (!prefs.hasKey(key)) prefs.setString(key, reward_item::kNotDone);
        auto* task = item.getComponent<DailyTaskComponent>();
        if (!task) {
            runtime().log().warning("DailyTasks: the item template has no DailyTaskComponent");
            return;
        }
        task->statusKey = key;
        // The target means minutes for a timer task and a number of kills for a kill task.
        if (task_type[i] == kTimer) {
            task->setTimerStatus(static_cast<float>(task_target[i]));
        } else {
            task->setKillStatus(task_target[i]);
        }
        task->setReward(reward_type[i], reward_value[i]);
        task->setTaskTitle(title[i]);
        task->taskType = task_type[i];
    };
    ItemGrid::build(*this, itemTemplate, columnCount, static_cast<int>(entries()), nameOf, setUp);
}

void DailyTasks::showDayLabel() {
    const std::optional<int> n = dayNumber(runtime().preferences().getString(keys::Day));
    if (n && day) day->setText("Day " + std::to_string(*n));
}

const engine::Methods& DailyTasks::methods() const {
    static const engine::Methods table{
        engine::method("checkDay", &DailyTasks::checkDay),
        engine::method("DrawingTasks", &DailyTasks::DrawingTasks),
    };
    return table;
}

}  // namespace game
