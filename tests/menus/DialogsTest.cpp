/*
 * Drives the menu's pop-ups, the typed message box and the tutorial through a MenuFixture and
 * checks what they leave in the stored preferences. A pop-up test seeds preference values, raises
 * a pop-up with an action string, calls PopUpAction and then reads balances, keys and the list of
 * open pop-ups. The raised pop-ups differ in nothing but that string, so it decides which outcome
 * is tested. Results that depend on frames, such as a closed pop-up or typed letters, are read
 * after stepping the menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "menus/MenuSettings.h"
#include "menus/MessageBoxQuill.h"
#include "menus/TutorialGame.h"
#include "profile/ProfileKeys.h"
#include "support/MenuFixture.h"
#include "support/NamedCases.h"

namespace game {
namespace {

using support::PrintTo;

using testing::MenuFixture;

// Steps once after showing the pop-up, so that it has been through a frame before a test presses
// its button. The reference is good only while the pop-up is open.
PopUp& raise(MenuFixture& menu, const std::string& action) {
    PopUp* popUp = menu.gc().ShowPopUp("Question", "Title", "Body", "OK", action);
    menu.step();
    return *popUp;
}

// One purchase attempt: the balances before it, whether the pop-up closes, and the balances after
// it. titleAfter is compared only when the pop-up stays open.
struct EnergyCase {
    const char* name;
    int cash;
    int energy;
    bool closes;
    const char* titleAfter;
    int cashAfter;
    int energyAfter;
};

class EnergyPurchaseAction : public ::testing::TestWithParam<EnergyCase> {};

TEST_P(EnergyPurchaseAction, PaysOnlyWithTheCashAndRoomForIt) {
    const EnergyCase& c = GetParam();
    MenuFixture menu;
    menu.step();
    menu.prefs().setInt(keys::TotalCash, c.cash);
    menu.prefs().setInt(keys::CurrEnergy, c.energy);
    PopUp& popUp = raise(menu, "energyPurchase");
    popUp.PopUpAction();
    menu.step();
    EXPECT_EQ(menu.popUps().empty(), c.closes);
    // The title is read only from a pop-up that stayed open; after a close the reference may no
    // longer name a live object.
    if (!c.closes) {
        EXPECT_EQ(popUp.title->text(), c.titleAfter);
    }
    EXPECT_EQ(menu.prefs().getInt(keys::TotalCash), c.cashAfter);
    EXPECT_EQ(menu.prefs().getInt(keys::CurrEnergy), c.energyAfter);
}

// The edges of the rule: 99 cash is one short, so nothing changes. 100 cash with 10 energy is
// refused as full and costs nothing. 100 cash with 5 energy leaves 0 cash and 6 energy.
INSTANTIATE_TEST_SUITE_P(Dialogs, EnergyPurchaseAction,
                         ::testing::Values(EnergyCase{"TooPoor", 99, 5, false, "Title", 99, 5},
                                           EnergyCase{"Full", 100, 10, false, "Energy FULL", 100,
                                                      10},
                                           EnergyCase{"Bought", 100, 5, true, "", 0, 6}),
                         support::CaseName());

TEST(PopUp, ASeasonIsUnlockedForExactlyItsPriceElseGoldPacksAreOffered) {
    MenuFixture menu;
    menu.step();
    menu.prefs().setInt(keys::TotalGold, 200);
    raise(menu, "purchaseSeasonAutumn").PopUpAction();
    menu.step();
    EXPECT_EQ(menu.prefs().getInt(keys::TotalGold), 0);
    EXPECT_EQ(menu.prefs().getString(keys::Autumn), "unlocked");

    // One gold short of the 200 that just sufficed: the season stays locked and the front pop-up
    // is now the one with the nogold action.
    menu.prefs().setInt(keys::TotalGold, 199);
    raise(menu, "purchaseSeasonSnow").PopUpAction();
    menu.step();
    EXPECT_EQ(menu.popUpTitle(), "Not Enough Gold");
    EXPECT_EQ(menu.popUps().front()->action, "nogold");
    EXPECT_NE(menu.prefs().getString(keys::Snow), "unlocked");
}

class Review : public ::testing::TestWithParam<bool> {};

TEST_P(Review, IsMarkedDoneOnlyWhenTheListingOpened) {
    MenuFixture menu;
    std::vector<std::string> opened;
    const bool opens = GetParam();
    // Stands in for the platform's browser: it records each address and answers with the test
    // parameter, so both a successful and a failed opening can be played.
    menu.runtime.app().setOpener([&](const std::string& url) {
        opened.push_back(url);
        return opens;
    });
    menu.step();
    MenuSettings::of(menu.runtime);
    // Written into the runtime's settings state after the first call of MenuSettings::of; the
    // expected address below is built from that same state plus the application identifier.
    menu.runtime.state<MenuSettings>().storeListingPrefix = "https://s/?id=";  // a listing to open
    raise(menu, "review").PopUpAction();
    menu.step();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), MenuSettings::of(menu.runtime).storeListingPrefix +
                                  menu.runtime.app().applicationIdentifier());
    // Comparing two truth values covers both parameters: Done must be stored if the listing opened
    // and must be absent if it did not. The pop-up closes in either case.
    EXPECT_EQ(menu.prefs().getString(keys::Review) == "Done", opens);
    EXPECT_TRUE(menu.popUps().empty());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, Review, ::testing::Bool());

// Only the task day's roll-over moves "NowDate": a quit that renewed it would hold the next
// task day back for a player who comes back every day.
TEST(PopUp, QuitEndsTheApplicationAndLeavesTheTaskDayAlone) {
    MenuFixture menu;
    menu.step();
    // Twenty hours before the current clock, so a quit that stored the present time would give a
    // different text and fail the last check.
    const std::string lastRollOver =
        (menu.runtime.clock().now() - engine::TimeSpan::fromSeconds(20 * 3600)).toStoredText();
    menu.prefs().setString(keys::NowDate, lastRollOver);
    raise(menu, "quit").PopUpAction();
    EXPECT_TRUE(menu.runtime.quitRequested());
    EXPECT_EQ(menu.prefs().getString(keys::NowDate), lastRollOver);
}

TEST(PopUp, AnUnknownActionLeavesThePopUpOpenAndSoundsNeedTheSetting) {
    MenuFixture menu;
    menu.step();
    PopUp& popUp = raise(menu, "nothing");
    auto& source = popUp.object().addComponent<engine::AudioSource>();
    popUp.clicked = engine::makeAudioClip("click", 0.1f);
    // The first press comes before the Sounds key is set to True, so the clip stays silent. The
    // unknown action keeps the pop-up open, which lets the same one be pressed again with sounds
    // on.
    popUp.PopUpAction();
    menu.step();
    EXPECT_EQ(menu.popUps().size(), 1u);
    EXPECT_FALSE(source.isPlaying());
    menu.prefs().setString(keys::Sounds, "True");
    popUp.PopUpAction();
    EXPECT_TRUE(source.isPlaying());
}

TEST(PopUp, ACashGiftPaysAndMarksTheLogin) {
    MenuFixture menu;
    menu.prefs().setInt(keys::TotalCash, 0);
    menu.step();
    // The amount is part of the action string: from 0 cash, addcash800 gives 800. The payment is
    // read without another step, so it must reach the preferences within PopUpAction.
    raise(menu, "addcash800").PopUpAction();
    EXPECT_EQ(menu.prefs().getInt(keys::TotalCash), 800);
    EXPECT_EQ(menu.prefs().getString(keys::Login), "NotDone");
}

TEST(MessageBoxQuill, ANewMessageRestartsTheTypingFromEmpty) {
    MenuFixture menu;
    engine::Object& holder = menu.runtime.createObject("Box");
    auto& box = holder.addComponent<MessageBoxQuill>();
    box.messageBox = menu.runtime.createObject("Panel", &holder);
    box.messageBoxText = menu.runtime.createObject("Text", &holder).addComponent<engine::Text>();
    box.UpdateMessage("Hello", 0.1f);
    menu.step(20);  // 0.4 s: three characters
    EXPECT_EQ(box.messageBoxText->text(), "Hel");
    // Replaces a message that is still being typed, this time without giving an interval. After 8
    // steps the text is Y, not a mix with Hel, so the old typing has stopped and the count has
    // begun again.
    box.UpdateMessage("Yo");
    EXPECT_TRUE(box.messageBox->activeSelf());
    menu.step(8);
    EXPECT_EQ(box.messageBoxText->text(), "Y");
    menu.step(20);
    EXPECT_EQ(box.messageBoxText->text(), "Yo");
}

TEST(TutorialGame, StepsShowOneAtATimeAndTheEndIsRemembered) {
    MenuFixture menu;
    // Builds a two-step tutorial in the shared runtime. The Construction guard lives until the
    // lambda returns, so it spans adding the component as well as filling its Steps and Objects
    // lists.
    auto build = [&menu] {
        engine::Runtime::Construction building(menu.runtime);
        engine::Object& root = menu.runtime.createObject("Tutorial");
        auto& tutorial = root.addComponent<TutorialGame>();
        for (const char* name : {"step_1", "step_2"}) {
            tutorial.Steps.emplace_back(menu.runtime.createObject(name, &root));
        }
        tutorial.Objects.emplace_back(menu.runtime.createObject("Hand"));
        return &tutorial;
    };
    TutorialGame* tutorial = build();
    menu.step();
    EXPECT_EQ(menu.prefs().getString(keys::Tutorial), "NotDone");
    EXPECT_TRUE(tutorial->Steps[0]->activeSelf());
    EXPECT_FALSE(tutorial->Steps[1]->activeSelf());
    // Opens the named step and moves the named object under it, which is why the hand's parent is
    // checked against the second step's transform.
    tutorial->setTutorial("step_2", "Hand");
    EXPECT_TRUE(tutorial->Steps[1]->activeSelf());
    EXPECT_EQ(tutorial->Objects[0]->transform().parent(), &tutorial->Steps[1]->transform());
    // End matches neither step name: it hides both steps and stores Done.
    tutorial->OpenStep("End");
    EXPECT_FALSE(tutorial->Steps[0]->activeSelf());
    EXPECT_FALSE(tutorial->Steps[1]->activeSelf());
    EXPECT_EQ(menu.prefs().getString(keys::Tutorial), "Done");

    // A second tutorial over the same preferences finds Done and switches its own object off at
    // the first step.
    TutorialGame* again = build();
    menu.step();
    EXPECT_FALSE(again->object().activeSelf());
}

}  // namespace
}  // namespace game
