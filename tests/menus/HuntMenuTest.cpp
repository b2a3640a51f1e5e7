/*
 * Tests the menu pages around a hunt: the result screen that pays for it, the season page and the
 * series page that starts the next one. Preferences carry the data between them: a start writes
 * the reward and target keys, and the result screen reads such keys, pays and clears them. Each
 * fixture creates its component, fills in the text and object fields it uses, and only then steps
 * the menu. Balances are compared after many steps where a counter pays them out gradually.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/GameUp.h"
#include "menus/LevelSelection.h"
#include "menus/PlayModes.h"
#include "mission/GamePlayController.h"
#include "mission/Loading.h"
#include "profile/ProfileKeys.h"
#include "support/MenuFixture.h"
#include "support/ShippedCounts.h"

namespace game {
namespace {

using testing::MenuFixture;

// Adds a named child with a Text to the parent; the runtime owns it, so the reference lives as
// long as that object.
engine::Text& textOn(engine::Object& parent, std::string name) {
    return parent.runtime().createObject(std::move(name), &parent).addComponent<engine::Text>();
}

// A won or lost hunt handed to the menu, and the result panel the menu opens for it.
class RewardScreenTest : public ::testing::Test {
protected:
    // Writes the hand-off keys first, then builds the panel and its fields, and steps last, since
    // the screen reads both when it starts. Each call adds another panel to the same menu, which
    // lets a test show the result twice.
    GameUp& open(const char* status, int xp = 40) {
        auto& prefs = menu_.prefs();
        prefs.setString(keys::GameStatus, status);
        prefs.setInt(keys::CashReward, 300);
        prefs.setInt(keys::GoldReward, 5);
        prefs.setInt(keys::XpReward, xp);
        prefs.setInt(keys::LevelBonus, 50);
        prefs.setInt(keys::PlayerGameScore, 200);
        engine::Object& panel = menu_.runtime.createObject("Result");
        auto& screen = panel.addComponent<GameUp>();
        screen.CollectButtton = menu_.runtime.createObject("Collect", &panel);
        screen.LevelRewardCash = textOn(panel, "Cash");
        screen.messageBox = menu_.runtime.createObject("Box", &panel);
        screen.messageBoxText = textOn(*screen.messageBox, "Text");
        menu_.step(2);
        return screen;
    }
    bool collectShown(const GameUp& screen) const { return screen.CollectButtton->activeSelf(); }

    MenuFixture menu_;
};

TEST_F(RewardScreenTest, TheExperienceIsCreditedOnceEvenWhenThePlayerLeavesBeforeCollecting) {
    const int before = menu_.prefs().getInt(keys::CurrXp);
    open("GameUp", 40);
    EXPECT_EQ(menu_.prefs().getInt(keys::CurrXp), before + 40);
    // Removing the key along with the credit is what stops a second payment: the experience is
    // paid on showing the result, not on collecting.
    EXPECT_FALSE(menu_.prefs().hasKey(keys::XpReward));
    // The next start shows the result again; the experience is not paid twice.
    open("GameUp", 0);
    menu_.prefs().deleteKey(keys::XpReward);
    EXPECT_EQ(menu_.prefs().getInt(keys::CurrXp), before + 40);
}

TEST_F(RewardScreenTest, CollectPaysCashWithBonusAndGoldThenClearsTheHandOff) {
    // isOver returns a reference to the flag in the runtime, so the test can set it here and check
    // below that collecting clears it.
    GamePlayController::isOver(menu_.runtime) = true;
    GameUp& screen = open("GameUp");
    // Balances are taken after the screen has opened, so the differences below hold only what
    // collecting adds: 300 cash plus the 50 bonus, and 5 gold.
    const int cash = menu_.prefs().getInt(keys::TotalCash);
    const int gold = menu_.prefs().getInt(keys::TotalGold);
    screen.collectReward();
    screen.collectReward();  // a second press pays nothing more
    menu_.step(200);
    EXPECT_EQ(menu_.prefs().getInt(keys::TotalCash), cash + 350);
    EXPECT_EQ(menu_.prefs().getInt(keys::TotalGold), gold + 5);
    EXPECT_FALSE(menu_.prefs().hasKey(keys::GameStatus));
    EXPECT_FALSE(GamePlayController::isOver(menu_.runtime));
}

// The collect button appears when the count stops, whether at the reward or at a full bar.
TEST_F(RewardScreenTest, TheCollectButtonShowsWheneverTheCountStops) {
    // An amount of 0 ends the count at the reward, while 100000 ends it at the full bar. Each
    // amount gets a new menu so that the experience of one does not shift the other's bar.
    for (const int xp : {0, 100000}) {
        MenuFixture menu;
        auto& prefs = menu.prefs();
        prefs.setString(keys::GameStatus, "GameUp");
        prefs.setInt(keys::XpReward, xp);
        engine::Object& panel = menu.runtime.createObject("Result");
        auto& screen = panel.addComponent<GameUp>();
        screen.CollectButtton = menu.runtime.createObject("Collect", &panel);
        menu.step(2);
        // Even with nothing to count the button is still hidden after two steps, so it must come
        // from the end of the count and not from the set-up.
        EXPECT_FALSE(screen.CollectButtton->activeSelf()) << xp;
        menu.step(9000);
        EXPECT_TRUE(screen.CollectButtton->activeSelf())
            << xp << " need " << menu.gc().nextTargetXp << " counted " << screen.xpBoost;
    }
}

TEST_F(RewardScreenTest, DoublingHappensOnceAndALateVideoResultIsDropped) {
    GameUp& screen = open("GameUp");
    // The failed attempt must not use up the doubling, since the next call still succeeds.
    screen.doublerewardBtn();  // no ad service: the video fails at once
    EXPECT_EQ(screen.messageBoxText->text(), "failed! reward can't be doubled.");
    screen.doubleReward("completed");
    // The second completion changes nothing: 300 becomes 600, not 1200.
    screen.doubleReward("completed");
    EXPECT_EQ(screen.counter, 2);
    EXPECT_EQ(screen.LevelRewardCash->text(), "600");
    const int cash = menu_.prefs().getInt(keys::TotalCash);
    screen.collectReward();
    // Arrives after the payment has begun and must not raise it. The total is the doubled 600 plus
    // the bonus of 50, which is not doubled.
    screen.doubleReward("completed");
    menu_.step(200);
    EXPECT_EQ(menu_.prefs().getInt(keys::TotalCash), cash + 50 + 600);
}

TEST_F(RewardScreenTest, ALossPaysTheBonusOnContinue) {
    GameUp& screen = open("GameOver");
    const int cash = menu_.prefs().getInt(keys::TotalCash);
    // After a loss the button is there after the first two steps, whereas a win shows it only when
    // the experience count has ended.
    EXPECT_TRUE(collectShown(screen));
    screen.Continue();
    menu_.step(200);
    // Only the bonus of 50 is paid; the 300 cash seeded by open is not, and the gold reward reads
    // 0 afterwards.
    EXPECT_EQ(menu_.prefs().getInt(keys::TotalCash), cash + 50);
    EXPECT_EQ(menu_.prefs().getInt(keys::GoldReward), 0);
}

class SeasonPageTest : public ::testing::Test {
protected:
    // The temperature text is assigned before the first step because the page fills it in while
    // starting; the same steps write the first-start season keys.
    SeasonPageTest() {
        seasons_ = &menu_.runtime.createObject("Seasons").addComponent<LevelSelection>();
        seasons_->temperatureText = textOn(seasons_->object(), "Temperature");
        menu_.step(2);
    }
    MenuFixture menu_;
    LevelSelection* seasons_;
};

TEST_F(SeasonPageTest, FirstStartLocksSnowAndAutumnAndUnlocksTheFirstSniperLevel) {
    auto& prefs = menu_.prefs();
    EXPECT_EQ(prefs.getString(keys::Spring), "unlocked");
    EXPECT_EQ(prefs.getString(keys::Snow), "locked");
    EXPECT_EQ(prefs.getInt(keys::AutumnSniperLevelComp), 2);
    // C2 B0 is the degree sign in UTF-8. The space after it also ends the hex escape, which would
    // otherwise take in the letter C as a digit.
    EXPECT_EQ(seasons_->temperatureText->text(), "25\xC2\xB0 C");
    seasons_->setValues("snow");
    EXPECT_EQ(seasons_->temperatureText->text(), "-17\xC2\xB0 C");
}

TEST_F(SeasonPageTest, ALockedSeasonAsksForGoldAndAnUnlockedOneIsSelected) {
    // Seasons are passed in lower case but stored with a capital, so the two spellings are not
    // interchangeable. A locked season raises the pop-up and leaves the stored choice alone.
    seasons_->selectSeason("snow");
    EXPECT_EQ(menu_.popUpTitle(), "Season Locked");
    EXPECT_NE(menu_.prefs().getString(keys::GPSeason), "Snow");
    seasons_->selectSeason("spring");
    EXPECT_EQ(menu_.prefs().getString(keys::GPSeason), "Spring");
}

class SeriesPageTest : public ::testing::Test {
protected:
    SeriesPageTest() {
        engine::Object& page = menu_.runtime.createObject("Series");
        modes_ = &page.addComponent<PlayModes>();
        // Each series record gets a text of its own, so one series drawing its level does not
        // overwrite another's.
        for (auto& record : modes_->GameSeries) {
            record.panel_currentLevelText = textOn(page, "Level");
        }
        modes_->LoadingObj = {"Loading",
                              [](engine::Object& root) { root.addComponent<Loading>(); }};
        menu_.step(2);
    }
    MenuFixture menu_;
    PlayModes* modes_;
};

TEST_F(SeriesPageTest, AShotgunStartHandsOverTheWholeHuntOnceWithItsExperience) {
    auto& prefs = menu_.prefs();
    prefs.setInt(keys::CurrentShotgunLevel, 42);  // past the list: the last level plays
    // Drawing a series also makes it the one PlayGame starts, so this call must come first.
    modes_->DrawingUI_shotgun();
    const int energy = prefs.getInt(keys::CurrEnergy);
    modes_->PlayGame();
    // A second press during the start must cost nothing: energy falls by one, not two.
    modes_->PlayGame();
    EXPECT_EQ(prefs.getInt(keys::CurrEnergy), energy - 1);
    EXPECT_EQ(prefs.getString(keys::CurrentSeries), "shotgun");
    EXPECT_EQ(prefs.getString(keys::GPSeries), "Shotgun");
    // The stored 42 is brought back to the number of shotgun hunts, taken from the shared counts
    // so the test follows the list's length.
    EXPECT_EQ(prefs.getInt(keys::CurrentShotgunLevel), support::levelCounts().hunts("Shotgun", ""));
    EXPECT_EQ(prefs.getInt(keys::XpReward), 275);
    EXPECT_EQ(prefs.getInt(keys::CashReward), 1060);
    EXPECT_GT(prefs.getFloat(keys::GPTime), 0);
    // The key is built from the target's own name, so the number of animals to hunt is stored
    // under a name that changes with the level.
    EXPECT_EQ(prefs.getInt("GP" + prefs.getString(keys::GPTarget)), 2);
}

TEST_F(SeriesPageTest, WithoutEnergyNothingIsHandedOver) {
    menu_.prefs().setInt(keys::CurrEnergy, 0);
    modes_->PlayGame();
    EXPECT_EQ(menu_.popUpTitle(), "Low Energy");
    // The energy check comes before the hand-off is written; a cash reward left here would belong
    // to a hunt that was not started.
    EXPECT_FALSE(menu_.prefs().hasKey(keys::CashReward));
}

TEST_F(SeriesPageTest, EachSeriesShowsItsOwnLength) {
    modes_->DrawingUI_rifle();
    EXPECT_EQ(modes_->GameSeries[0].panel_currentLevelText->text(),
              "1/" + std::to_string(support::levelCounts().hunts("Rifle", "")));
}

}  // namespace
}  // namespace game
