/*
 * Runs one daily task from its set-up to its claim. The list fills in type, target, reward and
 * status key before the first frame; after that update and countDown drive a timer task, and
 * refreshKills drives a kill task. Both go by the status stored in the profile and write "Done"
 * when the goal is met, and ActionBtn pays and turns "Done" into "Claimed". All items share the
 * profile's count of tasks still to claim, which a claimed task lowers either when it is claimed
 * or when it is found claimed at the start.
 */
#include "menus/DailyTaskComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "menus/GameController.h"
#include "menus/MenuSound.h"
#include "menus/RewardItem.h"
#include "profile/GameConstants.h"
#include "profile/ProfileKeys.h"

namespace game {

namespace {

constexpr std::string_view kTimer = "timer";
constexpr std::string_view kKillTarget = "kill_target";

// Whole minutes without leading zeros, seconds in two digits: "2:59", "0:00".
std::string minutesAndSeconds(float seconds) {
    // Fractions are cut, not rounded, so 59.9 shows as "0:59", and a negative time shows as
    // "0:00".
    const int whole = static_cast<int>(std::max(0.0f, std::floor(seconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

}  // namespace

using namespace reward_item;

void DailyTaskComponent::onEnable() {
    setButtonLabel(btn, "In Progress");
    if (btn) btn->setInteractable(true);
    GC = runtime().findObjectOfType<GameController>();
}

// A timer task needs nothing here: setTimerStatus has already raised isTime, and update makes the
// first check of its status.
void DailyTaskComponent::start() {
    if (taskType == kKillTarget) refreshKills(true);
}

void DailyTaskComponent::update() {
    if (isTime) countDown();
}

// Takes minutes and keeps seconds: a 5-minute task gives a totalTime of 300, and with 200 seconds
// played the timer starts at 100. If more was played than asked, the timer starts below zero and
// the first countDown completes an open task.
void DailyTaskComponent::setTimerStatus(float time) {
    totalTime = time * 60;
    const float played = runtime().preferences().getFloat(keys::Timer);
    timer = totalTime - played;
    runtime().log().info("Game Time : " + std::to_string(played) +
                         "  Total Time : " + std::to_string(totalTime));
    isTime = true;
}

void DailyTaskComponent::setReward(const std::string& type, int value) {
    showReward(rewardText, RewardIcon, iconCash, icooGold, type, value);
    rewardType = type;
    rewardValue = value;
}

void DailyTaskComponent::setKillStatus(int totalTarget) {
    totalKill = totalTarget;
}

void DailyTaskComponent::setTaskTitle(const std::string& title) {
    if (TaskTitle) TaskTitle->setText(title);
}

void DailyTaskComponent::UpdateRecords() {
    if (taskType == kKillTarget) refreshKills(false);
}

void DailyTaskComponent::UpdateKills() {
    refreshKills(false);
}

// The checks run from the final state backwards: claimed, completed in this visit, then the count
// itself. With a target of 3, two kills show "2/3" and return; five kills complete the task, and
// the text is set again so that it reads "3/3".
void DailyTaskComponent::refreshKills(bool firstFrame) {
    auto& prefs = runtime().preferences();
    const std::string current = status();
    if (current == kClaimed) {
        if (taskStatus) taskStatus->setText(counted(totalKill, totalKill));
        setButtonLabel(btn, "Claimed");
        if (bar) bar->setFillAmount(1);
        if (firstFrame) prefs.setInt(keys::TotalDailyTask, prefs.getInt(keys::TotalDailyTask) - 1);
        return;
    }
    // isKilled keeps later refreshes from playing the completion sound again.
    if (isKilled) return OnCompletedUI();
    const int kills = GameConstants::getDailyChiefs(prefs);
    if (bar) bar->setFillAmount(progress(kills, totalKill));
    if (taskStatus) taskStatus->setText(counted(kills, totalKill));
    if (kills < totalKill) return;
    if (taskStatus) taskStatus->setText(counted(totalKill, totalKill));
    if (current == kNotDone) setStatus(kDone);
    Sound(Completed);
    OnCompletedUI();
    isKilled = true;
}

// Runs each frame while isTime is set. Every branch that settles the task clears isTime, so the
// shared count is lowered once and the sound plays once.
void DailyTaskComponent::countDown() {
    auto& prefs = runtime().preferences();
    const std::string current = status();
    if (current == kDone) {
        OnCompletedUI();
        if (btn) btn->setInteractable(true);
        isTime = false;
        return;
    }
    if (current == kClaimed) {
        prefs.setInt(keys::TotalDailyTask, prefs.getInt(keys::TotalDailyTask) - 1);
        showTime(0);
        setButtonLabel(btn, "Claimed");
        isTime = false;
        return;
    }
    timer -= runtime().time().deltaTime;
    showTime(timer);
    if (timer > 0) return;
    isTime = false;
    if (current != kNotDone) return;
    setStatus(kDone);
    setButtonLabel(btn, "Claim");
    Sound(Completed);
    OnCompletedUI();
}

// The time played toward the goal, "3:20 / 5:00", and the bar filled as far: a player reads
// how far they have come, as a kill task reads "2/3".
void DailyTaskComponent::showTime(float remaining) {
    // The clamp keeps an overrun within the goal: 300 seconds in total with -2 remaining give 300
    // played, not 302. A totalTime of 0 would divide by zero below, so the bar is then shown full.
    const float played = std::clamp(totalTime - remaining, 0.0f, totalTime);
    if (bar) bar->setFillAmount(totalTime > 0 ? played / totalTime : 1);
    if (!taskStatus) return;
    taskStatus->setText(minutesAndSeconds(played) + " / " + minutesAndSeconds(totalTime));
}

// The stored status decides what a press does. Only "Done" pays; "NotDone" and "Claimed" just show
// a message.
void DailyTaskComponent::ActionBtn() {
    Sound(clicked);
    auto& prefs = runtime().preferences();
    runtime().log().info(std::to_string(prefs.getInt(keys::TotalDailyTask)));
    const std::string current = status();
    if (current == kNotDone) {
        tell(*this, GC.get(), "TaskNotDone", "Task is in progress!",
             "Complete it to claim your reward.");
        return;
    }
    if (current == kClaimed) {
        tell(*this, GC.get(), "TaskClaimedDone", "Already Claimed",
             prefs.getInt(keys::TotalDailyTask) <= 0
                 ? "You have claimed this reward \n already Come back tomorrow for more"
                 : "You have claimed this reward");
    } else if (current == kDone) {
        // The transaction object lives to the end of this branch, so it spans the payment, the new
        // status and the lowered count.
        const engine::PreferenceTransaction claim(prefs);
        const bool paid = pay(*this, GC.get(), rewardType, rewardValue);
        tell(*this, GC.get(), "TaskDone", "Task Completed!",
             paid ? congratulation(rewardType, rewardValue) : "", "CONTINUE");
        Sound(Collected);
        setButtonLabel(btn, "Claimed!");
        setStatus(kClaimed);
        const int left = prefs.getInt(keys::TotalDailyTask) - 1;
        prefs.setInt(keys::TotalDailyTask, left);
        // The last claim marks the whole day as done, which DailyTasks::checkDay requires before
        // it moves on to the next day.
        if (left <= 0) {
            prefs.setString(keys::DailyTaskAll, kDone);
            prefs.setInt(keys::TotalDailyTask, 0);
        }
    } else {
        return;
    }
    runtime().log().info("Total daily tasks : _ " + prefs.getString(keys::DailyTaskAll) + " _ " +
                         std::to_string(prefs.getInt(keys::TotalDailyTask)));
}

void DailyTaskComponent::Sound(const engine::AudioClipPtr& aud) {
    if (!aud || runtime().preferences().getString(keys::Sounds) != "True") return;
    playEffectSound(*this, aud);
    runtime().log().info("Name Sound of  : " + object().name());
}

// Shared by both task types. A timer task passes zero time remaining, which showTime turns into
// the full length, such as "5:00 / 5:00".
void DailyTaskComponent::OnCompletedUI() {
    if (bar) bar->setFillAmount(1);
    setButtonLabel(btn, "Claim");
    if (taskType == kTimer) {
        showTime(0);
    } else if (taskStatus) {
        taskStatus->setText(counted(totalKill, totalKill));
    }
}

std::string DailyTaskComponent::status() const {
    return runtime().preferences().getString(statusKey);
}

void DailyTaskComponent::setStatus(std::string_view value) {
    runtime().preferences().setString(statusKey, value);
}

const engine::Methods& DailyTaskComponent::methods() const {
    static const engine::Methods table{
        engine::method("UpdateRecords", &DailyTaskComponent::UpdateRecords),
        engine::method("UpdateKills", &DailyTaskComponent::UpdateKills),
        engine::method("ActionBtn", &DailyTaskComponent::ActionBtn),
        engine::method("OnCompletedUI", &DailyTaskComponent::OnCompletedUI),
    };
    return table;
}

}  // namespace game
