/*
 * Compares a player total with the item's goal, draws the progress and pays the reward when the
 * button is pressed. A refresh picks the total by kind and may move the stored status from not
 * done to done; the button handler moves it on to claimed. The status is read from the preferences
 * whenever it is needed, so the two paths share no cached copy. Kind, goal and status key must be
 * set before the first refresh.
 */
#include "menus/GameAchievementComponents.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "menus/GameController.h"
#include "menus/MenuSound.h"
#include "menus/RewardItem.h"
#include "profile/GameConstants.h"

namespace game {

using namespace reward_item;

void GameAchievementComponents::onEnable() {
    setButtonLabel(btn, "In Progress");
    if (btn) btn->setInteractable(true);
    GC = runtime().findObjectOfType<GameController>();
}

void GameAchievementComponents::start() {
    UpdateRecords();
}

void GameAchievementComponents::UpdateRecords() {
    // Clearing isKilled lets refreshKills go through its reached branch again, with the sound and
    // the "Claim!" label.
    isKilled = false;
    refresh();
}

void GameAchievementComponents::setReward(const std::string& type, int value) {
    showReward(rewardText, RewardIcon, iconCash, icooGold, type, value);
    // Kept for ActionBtn, which pays from these two fields long after the list has finished its
    // setup.
    TypeOfReward = type;
    RewardValue = value;
    refresh();
}

void GameAchievementComponents::setTaskTitle(const std::string& title) {
    if (TaskTitle) TaskTitle->setText(title);
}

// A kill_type outside these names changes nothing on the item. The kill kinds differ in the total
// they read but share totalKill as their goal.
void GameAchievementComponents::refresh() {
    const auto& prefs = runtime().preferences();
    if (kill_type == "ach_cash") {
        refreshTotal(totalCash, GameConstants::getTotalCash(prefs), " Cash Ach");
    } else if (kill_type == "ach_gold") {
        refreshTotal(totalGold, GameConstants::getTotalGold(prefs), " Gold Ach");
    } else if (kill_type == "ach_level") {
        refreshTotal(totalLevel, GameConstants::getPlayerLevel(prefs), " Levels");
    } else if (kill_type == "chief") {
        refreshKills(GameConstants::getGameChiefs(prefs));
    } else if (kill_type == "ranger") {
        refreshKills(GameConstants::getGameRangers(prefs));
    } else if (kill_type == "soldier") {
        refreshKills(GameConstants::getGameSoldiers(prefs));
    } else if (kill_type == "enemy") {
        refreshKills(GameConstants::getGameEnemy(prefs));
    }
}

// A claimed item is drawn as full without looking at the total, so spending cash later does not
// empty its bar. Otherwise the real progress is drawn first and replaced once the goal is met:
// with goal 500 and total 620 the item ends up showing 500 of 500.
void GameAchievementComponents::refreshTotal(int goal, int total, std::string_view suffix) {
    if (status() == kClaimed) {
        showReached(goal);
        setButtonLabel(btn, "Claimed");
    } else {
        if (bar) bar->setFillAmount(progress(total, goal));
        if (taskStatus) taskStatus->setText(counted(total, goal));
        if (total >= goal) {
            if (status() == kNotDone) setStatus(kDone);
            Sound(Completed);
            showReached(goal);
            setButtonLabel(btn, "Claim!");
        }
    }
    runtime().log().info(status() + std::string(suffix));
}

void GameAchievementComponents::refreshKills(int total) {
    if (status() == kClaimed) {
        showReached(totalKill);
        setButtonLabel(btn, "Claimed");
        return;
    }
    if (bar) bar->setFillAmount(progress(total, totalKill));
    if (taskStatus) taskStatus->setText(counted(total, totalKill));
    // isKilled keeps a further refresh from repeating the sound and the relabelling. It is set at
    // the end of this method and cleared by UpdateRecords.
    if (total < totalKill || isKilled) return;
    if (status() == kNotDone) setStatus(kDone);
    Sound(Completed);
    showReached(totalKill);
    setButtonLabel(btn, "Claim!");
    isKilled = true;
}

void GameAchievementComponents::showReached(int goal) {
    if (taskStatus) taskStatus->setText(counted(goal, goal));
    if (bar) bar->setFillAmount(1);
}

void GameAchievementComponents::ActionBtn() {
    const std::string current = status();
    if (current == kNotDone) {
        tell(*this, GC.get(), "AchievementNotDone", "In progress",
             "Complete it to claim your reward.");
    } else if (current == kClaimed) {
        tell(*this, GC.get(), "AchievementClaimedDone", "Already Unlocked",
             "You have unlocked this Achievement.");
    } else if (current == kDone) {
        // The transaction lives to the end of this branch, so the payment and the change to
        // claimed both happen within it. The next press then reads claimed and takes the branch
        // above, which pays nothing.
        const engine::PreferenceTransaction claim(runtime().preferences());
        const bool paid = pay(*this, GC.get(), TypeOfReward, RewardValue);
        tell(*this, GC.get(), "AchievementDone", "Achievement Unlocked!",
             paid ? congratulation(TypeOfReward, RewardValue) : "", "CONTINUE");
        setStatus(kClaimed);
        Sound(Collected);
        setButtonLabel(btn, "Claimed!");
    }
}

void GameAchievementComponents::Sound(const engine::AudioClipPtr& aud) {
    playEffectSound(*this, aud);
}

std::string GameAchievementComponents::status() const {
    return runtime().preferences().getString(statusKey);
}

// Changes the stored value and leaves the display alone, so callers update the label and bar
// themselves.
void GameAchievementComponents::setStatus(std::string_view value) {
    runtime().preferences().setString(statusKey, value);
}

const engine::Methods& GameAchievementComponents::methods() const {
    static const engine::Methods table{
        engine::method("UpdateRecords", &GameAchievementComponents::UpdateRecords),
        engine::method("ActionBtn", &GameAchievementComponents::ActionBtn),
    };
    return table;
}

}  // namespace game
