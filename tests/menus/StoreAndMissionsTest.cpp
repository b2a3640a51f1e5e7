/*
 * Checks the gun store and the mission selection page by pressing their controls and reading back
 * label texts, button faces, pop-ups and saved preferences. GunPage and MissionPage each add the
 * page component to an object the fixture menu already has, then wire the widgets by hand. Tests
 * mostly save their preferences before the first step, so that the component starts from them, and
 * step again before reading a pop-up. The cooldown tests also move the runtime's clock, since the
 * daily mission's remaining time depends on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Palette.h"
#include "menus/GunStore.h"
#include "menus/UIManager.h"
#include "mission/Loading.h"
#include "profile/GameConstants.h"
#include "profile/ProfileKeys.h"
#include "support/MenuFixture.h"
#include "support/NamedCases.h"

namespace game {
namespace {

using support::PrintTo;

using testing::MenuFixture;

// The gun page of the fixture menu over the shipped gun catalogue (M 107: 1000 cash).
struct GunPage {
    // Declared ahead of the store pointer, which refers to a component living in this menu's
    // runtime and so must not be used after the menu is gone.
    MenuFixture menu;
    GunStore* store = nullptr;

    GunPage() {
        // Stays alive to the end of the constructor, so the component and its widgets are made and
        // wired within one construction scope, before a test takes its first step.
        engine::Runtime::Construction building(menu.runtime);
        engine::Object& page = *menu.runtime.find("Canvas/GunStore");
        store = &page.addComponent<GunStore>();
        auto text = [&](const char* name) -> engine::Text& {
            return menu.runtime.createObject(name, &page).addComponent<engine::Text>();
        };
        store->CurrentGunName = text("Name");
        store->CurrentGunPrice = text("Price");
        // The table holds the addresses of the store's own fields, so assigning through bar and
        // value wires the store itself and not a copy. Each bar is paired with the number shown
        // beside it.
        for (const auto& [bar, value] : {std::pair{&store->rangeBar, &store->rangeValue},
                                         std::pair{&store->clipBar, &store->clipValue},
                                         std::pair{&store->damageBar, &store->damageValue},
                                         std::pair{&store->accuracyBar, &store->accuracyValue}}) {
            *bar = &menu.runtime.createObject("Bar", &page).addComponent<engine::Image>();
            *value = text("Value");
        }
        store->handlingText = text("Handling");
        // The image and the button share one object because button() goes from the button to its
        // object and reads the sprite of the image found there.
        engine::Object& action = menu.runtime.createObject("Action", &page);
        action.addComponent<engine::Image>();
        store->buyBtn = &action.addComponent<engine::Button>();
        // These sprite names are the strings button() returns, so renaming one breaks the tests
        // that compare the button's face.
        store->buySprite = engine::makeSprite("Buy");
        store->equipSprite = engine::makeSprite("Equip");
        store->equippedSprite = engine::makeSprite("Equipped");
        for (const char* gun : {"M 107", "MK 11"}) {
            store->SniperSprites.push_back(engine::makeSprite(gun));
        }
        for (const char* gun : {"AK 47", "M 16"})
            store->RifleSprites.push_back(engine::makeSprite(gun));
    }

    // Tells what the buy button currently offers by the name of the sprite it shows: Buy, Equip or
    // Equipped. The sprite is used without a null check, so call this after the store has put a
    // face on the button, which the tests do by stepping the menu first.
    std::string button() const {
        return store->buyBtn->object().getComponent<engine::Image>()->sprite()->name;
    }
};

TEST(GunStore, TheGunOnScreenAndItsTypeAreTheSelectedTabs) {
    GunPage page;
    // Makes a bare tab with an image, whose colour is what marks it as selected. The construction
    // scope is opened anew for each tab, as the one in GunPage ended with its constructor.
    auto tab = [&](const char* name) {
        engine::Runtime::Construction building(page.menu.runtime);
        engine::Object& made = page.menu.runtime.createObject(name);
        made.addComponent<engine::Image>();
        return engine::Ref<engine::Object>(&made);
    };
    page.store->gunTabs = {{"M 107", tab("M 107")}, {"AK 47", tab("AK 47")}};
    page.store->typeTabs = {{"Sniper", tab("Sniper")}, {"Rifle", tab("Rifle")}};
    auto face = [](const std::pair<std::string, engine::Ref<engine::Object>>& shown) {
        return shown.second->getComponent<engine::Image>()->color();
    };
    // The first step shows the M 107, so opening the AK 47 has to do two things: colour the new
    // gun and type tabs as selected, and return the Sniper pair to the plain button colour.
    page.menu.step();
    page.store->openGunName("AK 47");
    EXPECT_EQ(face(page.store->gunTabs[1]), engine::palette::kSelected);
    EXPECT_EQ(face(page.store->typeTabs[1]), engine::palette::kSelected);
    EXPECT_EQ(face(page.store->gunTabs[0]), engine::palette::kButton) << "one gun is selected";
    EXPECT_EQ(face(page.store->typeTabs[0]), engine::palette::kButton);
}

TEST(GunStore, TheFirstVisitShowsTheM107ForSale) {
    GunPage page;
    page.menu.step();
    EXPECT_EQ(page.store->CurrentGunName->text(), "M 107");
    EXPECT_EQ(page.store->CurrentGunPrice->text(), "1000");
    EXPECT_EQ(page.button(), "Buy");
    // The first step also writes the starting records: a gun not on screen is saved as
    // unpurchased, and a type with no equipped gun holds the text NAN.
    EXPECT_EQ(page.menu.prefs().getString(keys::gunStatus("MK 11")), "unpurchased");
    EXPECT_EQ(page.menu.prefs().getString(keys::currentGunName("Rifle")), "NAN");
}

TEST(GunStore, ABuyThatCannotBePaidChangesNothing) {
    GunPage page;
    // One short of the M 107's price of 1000, so a check that is off by one would let the purchase
    // through.
    page.menu.prefs().setInt(keys::TotalCash, 999);
    page.menu.step();
    page.store->buyGun();
    page.menu.step();
    EXPECT_EQ(page.menu.popUpTitle(), "Insufficient Cash");
    EXPECT_EQ(page.menu.popUps().front()->object().name(), "NotEnoughCash");
    EXPECT_EQ(page.menu.prefs().getInt(keys::TotalCash), 999);
    EXPECT_EQ(page.menu.prefs().getString(keys::gunStatus("M 107")), "unpurchased");
    EXPECT_EQ(page.button(), "Buy");
}

// One button walks a gun through its states, and buyGun() acts on the saved state. The first press
// pays and goes from unpurchased to purchased, the second equips, and the third merely reports
// that the gun is equipped.
TEST(GunStore, BuyThenEquipThenSayItIsEquipped) {
    GunPage page;
    // Exactly the price, so the purchase must be allowed and leave 0.
    page.menu.prefs().setInt(keys::TotalCash, 1000);
    page.menu.step();
    // What the label says is not what is charged: the catalogue record is.
    page.store->CurrentGunPrice->setText("1");
    page.store->buyGun();
    page.menu.step();
    EXPECT_EQ(page.menu.prefs().getInt(keys::TotalCash), 0);
    EXPECT_EQ(page.menu.label("Cash"), "0");
    EXPECT_EQ(page.menu.popUpTitle(), "Congratulations!");
    EXPECT_EQ(page.menu.prefs().getString(keys::gunStatus("M 107")), "purchased");
    EXPECT_EQ(page.menu.prefs().getString(keys::gunTypeUnlocked("Sniper")), "Unlocked");
    EXPECT_EQ(page.button(), "Equip");
    // Buying unlocks the type but does not equip: the Sniper slot keeps NAN until the second
    // press.
    EXPECT_EQ(page.menu.prefs().getString(keys::currentGunName("Sniper")), "NAN");

    page.store->buyGun();
    EXPECT_EQ(page.menu.prefs().getString(keys::currentGunName("Sniper")), "M 107");
    EXPECT_EQ(page.menu.prefs().getString(keys::gunStatus("M 107")), "equiped");
    EXPECT_EQ(page.button(), "Equipped");

    page.store->buyGun();
    page.menu.step();
    // This test never closes the congratulation from the purchase, so the newest pop-up is taken
    // from the back of the list.
    EXPECT_EQ(page.menu.popUps().back()->title->text(), "Already Equiped");
    EXPECT_EQ(page.menu.popUps().back()->msg->text(), "M 107 is already equiped");
}

TEST(GunStore, ATypeTabShowsItsFirstGunWithoutEquippingIt) {
    GunPage page;
    page.menu.step();
    page.store->openGunType("Rifle");
    EXPECT_EQ(page.store->CurrentGunName->text(), "AK 47");
    EXPECT_EQ(page.menu.prefs().getString(keys::CurrentGunType), "Rifle");
    EXPECT_EQ(page.menu.prefs().getString(keys::currentGunName("Rifle")), "NAN");
    // It works the other way round too: opening a gun by name moves the page to that gun's type,
    // here from Rifle back to Sniper.
    page.store->openGunName("MK 11");
    EXPECT_EQ(page.store->TypeOfGun, "Sniper");
}

// Each bar is filled from its rating and the number beside it says what the rating is in play,
// on the gun's category's scale.
TEST(GunStore, EachBarShowsItsNumberBesideIt) {
    struct Shown {
        const char* name;
        float fills[4];  // range, clip, damage, accuracy
        const char* values[4];
        const char* handling;
    };
    // The two guns come from different categories, so a shared scale would show up. Read as a
    // straight scale from zero, a full range bar means 1250 m for the M 107 (1000 / 0.8) but 500 m
    // for the AK 47 (225 / 0.45), while accuracy is the fill times 100 for both.
    const Shown guns[] = {
        {"M 107",
         {0.8f, 0.4f, 0.75f, 0.7f},
         {"1000 m", "10 rounds", "120", "70"},
         "Semi-automatic, 50 a minute, scope, reload 3.2 s"},
        {"AK 47",
         {0.45f, 0.6f, 0.65f, 0.55f},
         {"225 m", "30 rounds", "33", "55"},
         "Automatic, 600 a minute, iron sights, reload 2.5 s"},
    };
    GunPage page;
    page.menu.step();
    GunStore& store = *page.store;
    for (const Shown& gun : guns) {
        SCOPED_TRACE(gun.name);
        store.openGunName(gun.name);
        // Bars and values follow the order of fills and values in Shown, so one index picks the
        // matching widget and expectation, and a failure prints that index.
        const engine::Ref<engine::Image>* bars[] = {&store.rangeBar, &store.clipBar,
                                                    &store.damageBar, &store.accuracyBar};
        const engine::Ref<engine::Text>* values[] = {&store.rangeValue, &store.clipValue,
                                                     &store.damageValue, &store.accuracyValue};
        for (std::size_t i = 0; i < std::size(bars); ++i) {
            EXPECT_FLOAT_EQ((*bars[i])->fillAmount(), gun.fills[i]) << i;
            EXPECT_EQ((*values[i])->text(), gun.values[i]) << i;
        }
        EXPECT_EQ(store.handlingText->text(), gun.handling);
    }
}

// A two-level series "Short" of the season "Dunmere", whose times and rewards show the
// formatting.
constexpr const char* kCatalogue = R"(<game_data><version>1</version><seasons><Dunmere><series>
<Short><levels>
<level><number>1</number><objective>Go</objective><time>125</time><reward_gold>10</reward_gold>
<reward_cash>100</reward_cash><xp>5</xp><gun>M 107</gun><gun_type>Sniper</gun_type>
<soldier>3</soldier><target>Soldiers</target></level>
<level><number>2</number><objective>On</objective><time>3725</time><reward_gold>1</reward_gold>
<reward_cash>1</reward_cash><xp>1</xp><gun>AK 47</gun><gun_type>Rifle</gun_type></level>
</levels></Short>
<Daily><levels><level><number>1</number><objective>D</objective><time>60</time>
<gun>M 107</gun><gun_type>Sniper</gun_type></level></levels></Daily>
</series></Dunmere></seasons></game_data>)";

// The mission selection page over kCatalogue, with a sniper rifle equipped so that a mission can
// be started unless a test takes something away. The series name passed in picks between the
// two-level Short and the single-level Daily.
struct MissionPage {
    MenuFixture menu;
    UIManager* missions = nullptr;

    explicit MissionPage(const char* series = "Short") {
        // The catalogue and the preferences go in before the page component is added, so they are
        // in place whenever it first looks at them.
        GameDataReader::find(menu.runtime)->ReadingSeason(kCatalogue);
        menu.prefs().setString(keys::GPSeries, series);
        setBound(2);
        menu.prefs().setString(keys::currentGunName("Sniper"), "M 107");
        engine::Runtime::Construction building(menu.runtime);
        engine::Object& page = *menu.runtime.find("Canvas/MissionSelection");
        missions = &page.addComponent<UIManager>();
        missions->Season = "Dunmere";
        // Pointers to members let one loop give each of these fields a label of its own. A label
        // the tests read has to be in this list.
        for (auto label :
             {&UIManager::LEVEL, &UIManager::LEVEL_TIME, &UIManager::CASH, &UIManager::GOLD,
              &UIManager::LEVEL_STATUS, &UIManager::DAILY_TIME, &UIManager::CONTRACTS}) {
            missions->*label =
                &menu.runtime.createObject("Label", &page).addComponent<engine::Text>();
        }
    }

    // Saves the progress of the Short series, whichever series the page was opened on. The bound
    // is one past the highest unlocked level: with 2, level 1 is Open and level 2 Locked; with 3,
    // level 2 is Open and level 1 counts as Won.
    void setBound(int bound) {
        menu.prefs().setInt(keys::seriesLevelComp("Dunmere", "Short"), bound);
    }
};

TEST(UIManager, TheMissionShowsItsTimeAndRewardsWithTheBonus) {
    MissionPage page;
    // Replaces the constructor's bound of 2 before the first step, so that the page opens on level
    // 2.
    page.setBound(3);
    page.menu.step();
    EXPECT_EQ(page.missions->LEVEL->text(), "2/2");
    EXPECT_EQ(page.missions->LEVEL_TIME->text(), "01:62:05");
    EXPECT_EQ(page.missions->LEVEL_STATUS->text(), "Open") << "the highest unlocked mission";
    EXPECT_EQ(page.missions->CONTRACTS->text(), "0") << "every series shows the contracts won";
    page.missions->prevLevel();
    EXPECT_EQ(page.missions->LEVEL_TIME->text(), "00:02:05");
    // Level 1 lists 100 cash and 10 gold. Both figures fit a bonus of a quarter with the fraction
    // dropped: 100 becomes 125, and 10 becomes 12.5, shown as 12.
    EXPECT_EQ(page.missions->CASH->text(), "125");
    EXPECT_EQ(page.missions->GOLD->text(), "12");
    EXPECT_EQ(page.missions->LEVEL_STATUS->text(), "Won") << "a mission below it was won";
}

TEST(UIManager, NextStopsAtTheSeriesEndAndALockedMissionDoesNotStart) {
    MissionPage page;
    page.menu.step();
    EXPECT_EQ(page.missions->LEVEL->text(), "1/2");
    EXPECT_EQ(page.missions->LEVEL_STATUS->text(), "Open");
    // The first press moves to level 2 and the second has nowhere to go. A locked level can still
    // be looked at, and the selection is saved even so.
    page.missions->nextLevel();
    page.missions->nextLevel();
    EXPECT_EQ(page.missions->level, 2);
    EXPECT_EQ(page.menu.prefs().getInt(keys::seriesLevel("Dunmere", "Short")), 2);
    EXPECT_EQ(page.missions->LEVEL_STATUS->text(), "Locked");
    page.missions->PlayGame();
    page.menu.step();
    EXPECT_EQ(page.menu.popUpTitle(), "Locked");
    EXPECT_EQ(page.menu.prefs().getInt(keys::CurrEnergy), 10);

    // The press on nextLevel stays at 2, the first prevLevel goes to 1, and the second steps off
    // the start and lands on the highest unlocked level, which is also 1 with a bound of 2.
    page.missions->nextLevel();
    page.missions->prevLevel();
    page.missions->prevLevel();
    EXPECT_EQ(page.missions->level, 1) << "before the first comes the highest unlocked";
}

TEST(UIManager, PlayWithoutEnergyOrGunIsRefusedAndSpendsNothing) {
    MissionPage page;
    page.menu.prefs().setInt(keys::CurrEnergy, 0);
    page.menu.step();
    page.missions->PlayGame();
    page.menu.step();
    EXPECT_EQ(page.menu.popUpTitle(), "Low Energy");
    EXPECT_EQ(page.menu.prefs().getInt(keys::CurrEnergy), 0);

    // The first pop-up is closed so that the title and front() below belong to the second refusal.
    // Restoring energy gets past the energy check and leaves the missing gun as the reason.
    page.menu.popUps().front()->closePopUp();
    page.menu.prefs().setInt(keys::CurrEnergy, 5);
    page.menu.prefs().setString(keys::currentGunName("Sniper"), "NAN");
    page.missions->PlayGame();
    page.menu.step();
    EXPECT_EQ(page.menu.popUpTitle(), "Buy Gun ");
    // The pop-up carries the name of the gun the mission asks for, taken from the level's entry in
    // the catalogue.
    EXPECT_EQ(page.menu.popUps().front()->action, "M 107");
    EXPECT_EQ(page.menu.prefs().getInt(keys::CurrEnergy), 5);
}

TEST(UIManager, PlayHandsTheMissionOverOnceEvenWhenPressedTwice) {
    MissionPage page;
    page.menu.gc().Menues.clear();
    page.menu.step();
    page.missions->LoadingObj = {"Loading",
                                 [](engine::Object& root) { root.addComponent<Loading>(); }};
    page.missions->PlayGame();
    // No frame runs between the two presses, so the second must be ignored at once: energy falls
    // from 10 to 9, not 8.
    page.missions->PlayGame();
    auto& prefs = page.menu.prefs();
    EXPECT_EQ(prefs.getInt(keys::CurrEnergy), 9);
    // The rewards handed to the mission include the bonus, just as the page shows them, while the
    // time is passed as plain seconds.
    EXPECT_EQ(prefs.getInt(keys::CashRewards), 125);
    EXPECT_EQ(prefs.getInt(keys::GoldRewards), 12);
    EXPECT_EQ(prefs.getInt(keys::GPSoldiers), 3);
    EXPECT_EQ(prefs.getString(keys::GPTarget), "Soldiers");
    EXPECT_FLOAT_EQ(prefs.getFloat(keys::GPTime), 125);
    EXPECT_EQ(prefs.getString(keys::GPSeries), "Short");
    EXPECT_EQ(prefs.getInt(keys::seriesLevel("Dunmere", "Short")), 1);
}

struct Cooldown {
    const char* name;
    double finishedHoursAgo;  // negative: the clock was moved back since
    const char* state;
    float remaining;
};

class DailyCooldown : public ::testing::TestWithParam<Cooldown> {};

// What remains is a day less the time since the finish. After 23 hours that is 86400 - 82800 =
// 3600 seconds; after 25 hours nothing is left and the mission opens again. A finish 5 hours in
// the future would give 29 hours, and is held to 86400.
TEST_P(DailyCooldown, TheRemainingTimeFollowsTheClockWithinOneDay) {
    const Cooldown& c = GetParam();
    MissionPage page("Daily");
    auto& prefs = page.menu.prefs();
    prefs.setString(keys::GameDailyMission, "Done");
    const auto finished =
        page.menu.runtime.clock().now() - engine::TimeSpan::fromSeconds(c.finishedHoursAgo * 3600);
    prefs.setString(keys::DailyMissionTime, finished.toStoredText());
    // The saved remainder is a full day in every case, so a result of 3600 or 0 can come only from
    // comparing the clock with the finish time.
    prefs.setFloat(keys::DailyMissionRemainingTime, GameConstants::kDailyCooldownSeconds);
    page.menu.step(2);
    EXPECT_EQ(prefs.getString(keys::GameDailyMission), c.state);
    EXPECT_NEAR(page.missions->dailyMissionRemainingTime, c.remaining, 1);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DailyCooldown,
                         ::testing::Values(Cooldown{"TwentyThreeHoursAgo", 23, "Done", 3600},
                                           Cooldown{"TwentyFiveHoursAgo", 25, "NotDone", 0},
                                           Cooldown{"ClockMovedBack", -5, "Done", 86400}),
                         support::CaseName());

TEST(UIManager, PausingSavesTheCooldownAndResumingReadsIt) {
    MissionPage page("Daily");
    auto& prefs = page.menu.prefs();
    prefs.setString(keys::GameDailyMission, "Done");
    prefs.setString(keys::DailyMissionTime, page.menu.runtime.clock().now().toStoredText());
    prefs.setFloat(keys::DailyMissionRemainingTime, 7200);
    page.menu.step();
    page.menu.runtime.pauseApplication(true);
    EXPECT_NEAR(prefs.getFloat(keys::DailyMissionRemainingTime), 7200, 1);
    // An hour passes while the application is paused and no frame runs, so the drop from 7200 to
    // 3600 has to be worked out on resuming.
    page.menu.runtime.clock().advance(3600);
    page.menu.runtime.pauseApplication(false);
    EXPECT_NEAR(page.missions->dailyMissionRemainingTime, 3600, 1);
    page.menu.step();
    // The step takes the remainder just under 3600 seconds, so the hour part reads 00 and not 01.
    EXPECT_EQ(page.missions->DAILY_TIME->text().substr(0, 3), "00h");
}

}  // namespace
}  // namespace game
