/*
 * Checks the menu controller: spending and earning cash and gold, experience and levels, energy,
 * page changes, the exit question and start-up. Most tests let a first step run the start-up,
 * change stored values, call the controller and compare the profile, the labels or the open
 * pop-ups. Values that start-up itself has to read, such as a level or the result of a mission,
 * are stored before that first step. The profile changes within the call, while counting labels,
 * fades and new pop-ups need further frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/Ads.h"
#include "engine/render/Color.h"
#include "profile/ProfileKeys.h"
#include "support/MenuFixture.h"
#include "support/NamedCases.h"

namespace game {
namespace {

using support::PrintTo;

using testing::MenuFixture;

// gold selects which of the two balances is used; left is the balance expected afterwards,
// unchanged when the purchase is refused.
struct Purchase {
    const char* name;
    bool gold;
    int balance;
    int cost;
    bool bought;
    int left;
};

class Spending : public ::testing::TestWithParam<Purchase> {};

TEST_P(Spending, ASpendIsPaidOnlyFromEnoughBalanceAndShowsAtOnce) {
    const Purchase& c = GetParam();
    MenuFixture menu;
    menu.step();
    const std::string_view key = c.gold ? keys::TotalGold : keys::TotalCash;
    menu.prefs().setInt(key, c.balance);
    const bool bought = c.gold ? menu.gc().buyFromGold(c.cost) : menu.gc().buyFromCash(c.cost);
    EXPECT_EQ(bought, c.bought);
    EXPECT_EQ(menu.prefs().getInt(key), c.left);
    // Read with no frame in between, so a purchase has to write the label itself. After a refusal
    // the label is not compared, because the test changed the balance directly in the store and
    // nothing has redrawn it.
    if (c.bought) {
        EXPECT_EQ(menu.label(c.gold ? "Gold" : "Cash"), std::to_string(c.left));
    }
}

// The price may use up the whole balance: 500 - 500 = 0 is bought, while one less, 499, is refused
// and kept.
INSTANTIATE_TEST_SUITE_P(Balances, Spending,
                         ::testing::Values(Purchase{"CashShort", false, 499, 500, false, 499},
                                           Purchase{"CashExact", false, 500, 500, true, 0},
                                           Purchase{"GoldShort", true, 99, 100, false, 99},
                                           Purchase{"GoldPlenty", true, 150, 100, true, 50}),
                         support::CaseName());

TEST(GameControllerCounter, TheStoreHoldsTheChangeAtOnceAndOnlyTheLabelCounts) {
    MenuFixture menu;
    // Stored before start-up so that the label begins at 1000 and the counting starts from a known
    // number.
    menu.prefs().setInt(keys::TotalCash, 1000);
    menu.step();
    menu.gc().UpdateCash(250);
    EXPECT_EQ(menu.prefs().getInt(keys::TotalCash), 1250);
    // The label gains 10 a frame here: 1010, then 1020. The remaining 230 take 23 frames, so 30
    // are enough to reach 1250 and return the colour to white.
    menu.step();
    EXPECT_EQ(menu.label("Cash"), "1010");
    EXPECT_EQ(menu.gc().cashTxt->color(), engine::Color::cyan());
    menu.step();
    EXPECT_EQ(menu.label("Cash"), "1020");
    menu.step(30);
    EXPECT_EQ(menu.label("Cash"), "1250");
    EXPECT_EQ(menu.gc().cashTxt->color(), engine::Color::white());
    EXPECT_FALSE(menu.gc().isCashUpdated);
}

TEST(GameControllerCounter, OverlappingChangesAddUp) {
    MenuFixture menu;
    menu.prefs().setInt(keys::TotalCash, 1000);
    menu.prefs().setInt(keys::TotalGold, 10);
    menu.step();
    menu.gc().UpdateCash(100);
    menu.step(3);
    // Comes three frames into the first count. The second change must add to what is still to be
    // counted, not replace it: 1000 + 100 + 50 = 1150.
    menu.gc().UpdateCash(50);
    menu.gc().UpdateGold(3);
    // Two gold changes with no frame between them must both survive: 10 + 3 - 2 = 11.
    menu.gc().UpdateGold(-2);
    EXPECT_EQ(menu.prefs().getInt(keys::TotalCash), 1150);
    EXPECT_EQ(menu.prefs().getInt(keys::TotalGold), 11);
    menu.step(60);
    EXPECT_EQ(menu.label("Cash"), "1150");
    EXPECT_EQ(menu.label("Gold"), "11");
}

// xpAfter is what remains once each level passed has taken its threshold, and needAfter is the
// threshold of the level reached.
struct XpCase {
    const char* name;
    int level;
    int xp;
    int gain;
    int levelAfter;
    int xpAfter;
    int needAfter;
};

class Experience : public ::testing::TestWithParam<XpCase> {};

// The shipped player-level table needs 100 at level 1, 165 at 2, 240 at 3; its last row is 50.
TEST_P(Experience, EachLevelLeftTakesItsOwnThresholdAndTheLastRowIsTheTop) {
    const XpCase& c = GetParam();
    MenuFixture menu;
    // Stored before the first step so that start-up works out the experience needed from this
    // level.
    menu.prefs().setInt(keys::CurrLvl, c.level);
    menu.prefs().setInt(keys::CurrXp, c.xp);
    menu.step();
    menu.gc().UpdateXP(c.gain);
    EXPECT_EQ(menu.prefs().getInt(keys::CurrLvl), c.levelAfter);
    EXPECT_EQ(menu.prefs().getInt(keys::CurrXp), c.xpAfter);
    EXPECT_EQ(menu.prefs().getInt(keys::XpNeeded), c.needAfter);
    EXPECT_EQ(menu.label("Xp"), std::to_string(c.xpAfter) + "/" + std::to_string(c.needAfter));
    EXPECT_EQ(menu.label("Level"), std::to_string(c.levelAfter));
}

// 30 + 60 = 90 stays under 100. 30 + 80 = 110 pays 100 and carries 10 into level 2. 275 pays 100
// and then 165, leaving 10 at level 3; charging the first threshold twice would leave 75.
INSTANTIATE_TEST_SUITE_P(Gains, Experience,
                         ::testing::Values(XpCase{"BelowTheNeed", 1, 30, 60, 1, 90, 100},
                                           XpCase{"OneLevel", 1, 30, 80, 2, 10, 165},
                                           XpCase{"SeveralLevels", 1, 0, 100 + 165 + 10, 3, 10,
                                                  240}),
                         support::CaseName());

TEST(GameControllerXp, PastTheLastRowExperienceOnlyAccumulates) {
    MenuFixture menu;
    menu.step();
    int last = 1;
    // Climbs by giving exactly the amount needed each time. The loop ends when a gain no longer
    // raises the level or when nothing more is needed, so it does not depend on the length of the
    // table.
    while (menu.gc().xpNeeded > 0) {
        const int need = menu.gc().xpNeeded;
        menu.gc().UpdateXP(need);
        if (menu.prefs().getInt(keys::CurrLvl) == last) break;
        last = menu.prefs().getInt(keys::CurrLvl);
    }
    const int xp = menu.prefs().getInt(keys::CurrXp);
    // Far more than any row needs: the level must hold, the whole amount must be added, and the
    // bar must stay full instead of overrunning.
    menu.gc().UpdateXP(1'000'000);
    EXPECT_EQ(menu.prefs().getInt(keys::CurrLvl), last);
    EXPECT_EQ(menu.prefs().getInt(keys::CurrXp), xp + 1'000'000);
    EXPECT_FLOAT_EQ(menu.gc().xpBar->fillAmount(), 1);
}

TEST(GameControllerEnergy, ASpendTheMeterCannotPayIsRefusedWithLowEnergy) {
    MenuFixture menu;
    menu.step();
    menu.prefs().setInt(keys::CurrEnergy, 0);
    // The argument is the amount to spend. The refusal is returned at once, but the pop-up is
    // looked for only after a frame.
    EXPECT_FALSE(menu.gc().UpdateEnergy(1));
    EXPECT_EQ(menu.prefs().getInt(keys::CurrEnergy), 0);
    menu.step();
    EXPECT_EQ(menu.popUpTitle(), "Low Energy");
    EXPECT_EQ(menu.popUps().front()->action, "energyLowForPlay");

    menu.prefs().setInt(keys::CurrEnergy, 3);
    EXPECT_TRUE(menu.gc().UpdateEnergy(1));
    EXPECT_EQ(menu.prefs().getInt(keys::CurrEnergy), 2);
    // 3 - 1 = 2 of a full meter of 10 gives 0.2. The bar is redrawn within the call.
    EXPECT_FLOAT_EQ(menu.gc().energyBar->fillAmount(), 0.2f);
}

// action is what the pop-up's button will run: "energyPurchase" leads on to the payment, while
// "ok" marks the two offers that sell nothing.
struct EnergyOffer {
    const char* name;
    int energy;
    int cash;
    const char* title;
    const char* action;
};

class EnergyPurchase : public ::testing::TestWithParam<EnergyOffer> {};

TEST_P(EnergyPurchase, TheOfferDependsOnTheMeterThenOnTheCash) {
    const EnergyOffer& c = GetParam();
    MenuFixture menu;
    menu.step();
    menu.prefs().setInt(keys::CurrEnergy, c.energy);
    menu.prefs().setInt(keys::TotalCash, c.cash);
    menu.gc().PurchaseEnergy();
    menu.step();
    EXPECT_EQ(menu.popUpTitle(), c.title);
    EXPECT_EQ(menu.popUps().front()->action, c.action);
}

// The full meter is tested with 5000 cash to show that it is looked at before the money. With room
// in the meter, 100 cash is just enough and 99 is one short.
INSTANTIATE_TEST_SUITE_P(
    Offers, EnergyPurchase,
    ::testing::Values(EnergyOffer{"Full", 10, 5000, "Energy FULL", "ok"},
                      EnergyOffer{"Affordable", 5, 100, "Purchase Energy", "energyPurchase"},
                      EnergyOffer{"TooPoor", 5, 99, "Insufficient Cash", "ok"}),
    support::CaseName());

TEST(GameControllerPages, OpenMenuCrossFadesInATenthOfASecond) {
    MenuFixture menu;
    menu.step(10);
    EXPECT_EQ(menu.alpha("MainMenu"), 1);
    menu.gc().OpenMenu("GunStore");
    auto* store = menu.runtime.find("Canvas/GunStore")->getComponent<engine::CanvasGroup>();
    auto* main = menu.runtime.find("Canvas/MainMenu")->getComponent<engine::CanvasGroup>();
    // Input switches over inside the call, before any fading, so the page on its way out takes no
    // more presses while it is still visible.
    EXPECT_TRUE(store->interactable);
    EXPECT_FALSE(main->interactable);
    // Two frames are 0.04 s, in the middle of the fade; four more make 0.12 s, past its end.
    menu.step(2);
    EXPECT_GT(store->alpha(), 0);
    EXPECT_LT(store->alpha(), 1);
    menu.step(4);
    EXPECT_EQ(store->alpha(), 1);
    EXPECT_EQ(main->alpha(), 0);
}

TEST(GameControllerPages, OpenTaskShowsOnePanelAtOnce) {
    MenuFixture menu;
    menu.step();
    menu.gc().OpenTask("GameAch");
    // No step comes between, so the panels must switch directly instead of fading like the pages.
    EXPECT_EQ(menu.alpha("GameAch"), 1);
    EXPECT_EQ(menu.alpha("DailyTasks"), 0);
}

struct BackCase {
    const char* from;
    const char* to;
};

class BackButton : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackButton, BackOpensThePageBefore) {
    MenuFixture menu;
    menu.step();
    menu.gc().OpenMenu(GetParam().from);
    // Ten frames, 0.2 s, outlast the 0.1 s fade, so the alphas compared at the end are settled at
    // 0 and 1.
    menu.step(10);
    menu.gc().Back();
    menu.step(10);
    EXPECT_EQ(menu.alpha(GetParam().to), 1);
    EXPECT_EQ(menu.alpha(GetParam().from), 0);
}

// Each page has a fixed page behind it, not a history: the test goes from the main menu straight
// to MissionSelection, yet Back leads to GunStore. The page names also name the cases, so they
// must be unique and free of characters that test names cannot hold.
INSTANTIATE_TEST_SUITE_P(Pages, BackButton,
                         ::testing::Values(BackCase{"MissionSelection", "GunStore"},
                                           BackCase{"Settings", "MainMenu"},
                                           BackCase{"GunStore", "MainMenu"},
                                           BackCase{"SeasonSelection", "MainMenu"},
                                           BackCase{"LevelSelection", "SeasonSelection"}),
                         [](const auto& param) { return std::string(param.param.from); });

// Put in place of the real interstitial through the runtime's Ads state, so a test can count
// requests without showing anything.
struct CountingAd : Interstitial {
    int shown = 0;
    void ShowInterstitials() override { ++shown; }
};

TEST(GameControllerExit, BackOnTheMainMenuShowsAnAdAndOneExitQuestion) {
    MenuFixture menu;
    auto ad = std::make_shared<CountingAd>();
    menu.runtime.state<Ads>().instance = ad;
    menu.step(10);
    menu.gc().Back();
    menu.step();
    // A second Back with the question still open requests another ad but must not stack a second
    // pop-up.
    menu.gc().Back();
    menu.step();
    EXPECT_EQ(ad->shown, 2);
    ASSERT_EQ(menu.popUps().size(), 1u);
    EXPECT_EQ(menu.popUps().front()->object().name(), "Exit");
    EXPECT_EQ(menu.popUps().front()->action, "quit");
}

TEST(GameControllerExit, TheBackKeyAsksOnceOnAnyPage) {
    MenuFixture menu;
    menu.step();
    menu.gc().OpenMenu("GunStore");
    // A frame with the key down and a frame with it up make two separate presses; without the
    // release, the second round would look like one long press.
    for (int press = 0; press < 2; ++press) {
        menu.runtime.input().setKey(engine::Key::Escape, true);
        menu.step();
        menu.runtime.input().setKey(engine::Key::Escape, false);
        menu.step();
    }
    ASSERT_EQ(menu.popUps().size(), 1u);
    EXPECT_EQ(menu.popUpTitle(), "Exit");
}

TEST(GameControllerStart, AFinishedMissionOpensTheMissionsWithItsResultScreen) {
    MenuFixture menu;
    // Start-up reads the mission result, so it must be stored before the first step. The template
    // can be empty because only the presence of the created screen, named "GameUp Menu", is
    // checked.
    menu.prefs().setString(keys::GameStatus, "GameUp");
    menu.gc().GameUp = {"Won", [](engine::Object&) {}};
    menu.step(10);
    EXPECT_EQ(menu.alpha("MissionSelection"), 1);
    EXPECT_NE(menu.runtime.find("Canvas/GameUp Menu"), nullptr);
}

TEST(GameControllerStart, WithoutAResultTemplateTheMissionsOpenAlone) {
    MenuFixture menu;
    // No result template is set here, so start-up has to skip the screen and still open the
    // missions.
    menu.prefs().setString(keys::GameStatus, "GameOver");
    menu.step(10);
    EXPECT_EQ(menu.alpha("MissionSelection"), 1);
    EXPECT_EQ(menu.runtime.find("Canvas/GameUp Menu"), nullptr);
}

TEST(GameControllerStart, AFreshProfileGetsTheMenuDefaults) {
    MenuFixture menu;
    // A value already stored must survive the filling in of defaults; gold and energy are absent
    // and receive 100 and 10.
    menu.prefs().setInt(keys::TotalCash, 300);
    menu.step();
    EXPECT_EQ(menu.prefs().getInt(keys::TotalCash), 300);
    EXPECT_EQ(menu.prefs().getInt(keys::TotalGold), 100);
    EXPECT_EQ(menu.prefs().getInt(keys::CurrEnergy), 10);
    EXPECT_EQ(menu.prefs().getString(keys::GameDailyMission), "NotDone");
    EXPECT_EQ(menu.label("Xp"), "0/100");
    EXPECT_EQ(menu.runtime.app().vSyncCount(), 0);
}

}  // namespace
}  // namespace game
