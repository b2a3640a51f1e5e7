/*
 * Checks how achievements are built from an XML document, compared with totals in the profile, and
 * claimed. RewardListScene takes a tasks document and an achievements document; opening it creates
 * one item per entry, and each item writes its state to a profile key made from its type. Totals
 * are set first, then open() or broadcastUpdateRecords() makes the items compare them, and claim()
 * pays according to the stored state. Claiming therefore depends on an earlier comparison having
 * stored "Done".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/ProfileKeys.h"
#include "support/NamedCases.h"
#include "tests/menus/RewardListScene.h"

namespace game {
namespace {

using support::PrintTo;
using testing::RewardListScene;

// The type doubles as the title. The strings go into the XML unescaped, so arguments must not
// contain markup characters. Left at its defaults, an entry pays 50 gold.
std::string achievement(const std::string& type, int target, const std::string& reward = "gold",
                        int value = 50) {
    return "<achievement><title>" + type + "</title><task_type>" + type +
           "</task_type><reward_type>" + reward + "</reward_type><task_target>" +
           std::to_string(target) + "</task_target><reward_value>" + std::to_string(value) +
           "</reward_value></achievement>";
}

std::string achievementsDocument(const std::string& entries) {
    return "<?xml version=\"1.0\"?><achievements><version>1</version><list>" + entries +
           "</list></achievements>";
}

// The scene needs a tasks document too; one without days keeps the daily tasks out of these tests.
const std::string kNoTasks = "<tasks><version>1</version><days/></tasks>";

// totalKey is the profile value that the achievement type is measured by. status is what the item
// stores, while text and button are what it shows.
struct ProgressCase {
    const char* name;
    const char* type;
    const char* totalKey;
    int total;
    int goal;
    float bar;
    const char* status;
    const char* text;
    const char* button;
};

class AchievementProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(AchievementProgress, ComparesTheTotalWithTheGoal) {
    const ProgressCase& c = GetParam();
    RewardListScene menu(kNoTasks, achievementsDocument(achievement(c.type, c.goal)));
    // Set before the scene opens, because the item makes its first comparison on opening.
    menu.prefs().setInt(c.totalKey, c.total);
    menu.open();
    ASSERT_EQ(menu.achievements().size(), 1u);
    const GameAchievementComponents& item = *menu.achievements()[0];
    EXPECT_EQ(item.object().name(), std::string(c.type) + "_Achi");
    EXPECT_FLOAT_EQ(item.bar->fillAmount(), c.bar);
    EXPECT_EQ(menu.pref(std::string(c.type) + "_Achi"), c.status);
    EXPECT_EQ(item.taskStatus->text(), c.text);
    EXPECT_EQ(RewardListScene::buttonLabel(item), c.button);
    // The completion sound must play exactly in the cases that reach the goal; how often it plays
    // is left open.
    const bool reached = std::string(c.status) == "Done";
    EXPECT_EQ(item.object().getComponent<engine::AudioSource>()->timesPlayed("completed") > 0,
              reached);
}

// The bar is total / goal with a ceiling of 1: 750 / 1000 = 0.75, and 900 of 500 gives 1 with the
// text held at "500/500". A goal of 0 counts as reached with a full bar, so it must not go through
// the division.
INSTANTIATE_TEST_SUITE_P(
    Cases, AchievementProgress,
    ::testing::Values(ProgressCase{"CashShort", "ach_cash", "total_cash", 750, 1000, 0.75f,
                                   "NotDone", "750/1000", "In Progress"},
                      ProgressCase{"CashReached", "ach_cash", "total_cash", 1000, 1000, 1, "Done",
                                   "1000/1000", "Claim!"},
                      ProgressCase{"GoldBeyond", "ach_gold", "total_gold", 900, 500, 1, "Done",
                                   "500/500", "Claim!"},
                      ProgressCase{"Level", "ach_level", "curr_lvl", 3, 10, 0.3f, "NotDone", "3/10",
                                   "In Progress"},
                      ProgressCase{"ChiefKills", "kill_chiefs", "Game_Chiefs_kills", 25, 25, 1,
                                   "Done", "25/25", "Claim!"},
                      ProgressCase{"RangerKills", "kill_ranger", "Game_Rangers_kills", 5, 50, 0.1f,
                                   "NotDone", "5/50", "In Progress"},
                      ProgressCase{"GoalOfNothing", "ach_cash", "total_cash", 0, 0, 1, "Done",
                                   "0/0", "Claim!"}),
    support::CaseName());

TEST(GameAchievement, ReachedStaysReachedWhenTheTotalFallsAgainAndStillPays) {
    RewardListScene menu(kNoTasks, achievementsDocument(achievement("ach_cash", 1000)));
    menu.prefs().setInt(keys::TotalCash, 1000);
    menu.prefs().setInt(keys::TotalGold, 0);
    menu.open();
    // The total drops below the goal after "Done" was stored. Text and button are drawn from the
    // current total, but the stored state stays and the claim follows it, so 0 + 50 gold is paid
    // while the button reads "In Progress".
    menu.prefs().setInt(keys::TotalCash, 400);
    menu.open();
    GameAchievementComponents& item = *menu.achievements().at(0);
    EXPECT_EQ(menu.pref("ach_cash_Achi"), "Done");
    EXPECT_EQ(item.taskStatus->text(), "400/1000");
    EXPECT_EQ(RewardListScene::buttonLabel(item), "In Progress");
    EXPECT_EQ(menu.claim(item), "AchievementDone: Achievement Unlocked!");
    EXPECT_EQ(menu.prefs().getInt(keys::TotalGold), 50);
}

TEST(GameAchievement, AnAchievementPaysOnceOnly) {
    RewardListScene menu(kNoTasks, achievementsDocument(achievement("ach_level", 5, "cash", 300)));
    menu.prefs().setInt(keys::TotalCash, 0);
    // One level short of the goal of 5, so the first claim is refused with a message and pays
    // nothing.
    menu.prefs().setInt(keys::CurrLvl, 4);
    menu.open();
    GameAchievementComponents& item = *menu.achievements().at(0);
    EXPECT_EQ(menu.claim(item), "AchievementNotDone: In progress");
    EXPECT_EQ(menu.lastMessage, "Complete it to claim your reward.");
    menu.prefs().setInt(keys::CurrLvl, 5);
    // Makes the open item compare again without reopening the scene, so the same reference can be
    // claimed next.
    menu.broadcastUpdateRecords();
    EXPECT_EQ(menu.claim(item), "AchievementDone: Achievement Unlocked!");
    EXPECT_EQ(menu.lastMessage, "Congrats! You got 300 Cash Reward!");
    EXPECT_EQ(RewardListScene::buttonLabel(item), "Claimed!");
    EXPECT_EQ(menu.claim(item), "AchievementClaimedDone: Already Unlocked");
    EXPECT_EQ(menu.lastMessage, "You have unlocked this Achievement.");
    // Three claims were made and one paid. A second payment would show as 600.
    EXPECT_EQ(menu.prefs().getInt(keys::TotalCash), 300);
    menu.open();
    // The item is fetched anew after reopening. Its label now comes from the stored state and has
    // no exclamation mark, unlike the one set by the claim itself.
    EXPECT_EQ(RewardListScene::buttonLabel(*menu.achievements().at(0)), "Claimed");
}

TEST(GameAchievement, AchievementsOfOneTypeKeepKeysOfTheirOwn) {
    // The first entry of a type gets the plain key and the second gets "_2". The third entry here
    // is the first of its own type, so its key is plain again: the number counts within a type,
    // not along the list.
    RewardListScene menu(kNoTasks, achievementsDocument(achievement("kill_chiefs", 5) +
                                                        achievement("kill_chiefs", 20) +
                                                        achievement("ach_gold", 100)));
    menu.prefs().setInt(keys::GameChiefsKills, 6);
    menu.prefs().setInt(keys::TotalGold, 0);
    menu.open();
    EXPECT_EQ(menu.pref("kill_chiefs_Achi"), "Done");
    EXPECT_EQ(menu.pref("kill_chiefs_Achi_2"), "NotDone");
    EXPECT_EQ(menu.pref("ach_gold_Achi"), "NotDone");
    EXPECT_EQ(menu.achievements().at(1)->taskStatus->text(), "6/20");
    EXPECT_EQ(menu.claim(*menu.achievements()[0]), "AchievementDone: Achievement Unlocked!");
    // 6 kills met the goal of 5 but not that of 20. Separate keys let the second entry be claimed
    // after the first was, for 50 + 50 = 100 gold in total.
    menu.prefs().setInt(keys::GameChiefsKills, 20);
    menu.broadcastUpdateRecords();
    EXPECT_EQ(menu.claim(*menu.achievements()[1]), "AchievementDone: Achievement Unlocked!");
    EXPECT_EQ(menu.prefs().getInt(keys::TotalGold), 100);
}

TEST(GameAchievement, AKillGoalRedrawsOnUpdateRecords) {
    RewardListScene menu(kNoTasks, achievementsDocument(achievement("kill_ranger", 3)));
    menu.open();
    GameAchievementComponents& item = *menu.achievements().at(0);
    // No kills have been stored yet, and a missing total reads as 0.
    EXPECT_EQ(item.taskStatus->text(), "0/3");
    menu.prefs().setInt(keys::GameRangersKills, 3);
    menu.broadcastUpdateRecords();
    EXPECT_EQ(item.taskStatus->text(), "3/3");
    EXPECT_EQ(menu.pref("kill_ranger_Achi"), "Done");
}

TEST(GameAchievement, AnUnknownTypeKeepsTheTemplateAndStillGetsItsKey) {
    RewardListScene menu(kNoTasks, achievementsDocument(achievement("ach_score", 10)));
    menu.open();
    const GameAchievementComponents& item = *menu.achievements().at(0);
    // Without a known total the item is never filled in: its texts stay as the template has them,
    // yet its state key is still created.
    EXPECT_EQ(menu.pref("ach_score_Achi"), "NotDone");
    EXPECT_EQ(item.rewardText->text(), "Reward");
    EXPECT_TRUE(item.taskStatus->text().empty());
}

}  // namespace
}  // namespace game
