/*
 * Presses menu buttons by their action names and checks what follows in the stored settings, the
 * audio sources, the panels and the ads. Buttons builds the menu and wires one component to its
 * music, click source and toggles; a test then steps once so the start logic runs before it acts.
 * Panels are judged by their alpha, 1 for shown and 0 for hidden, after ten more steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/Ads.h"
#include "engine/audio/AudioSource.h"
#include "menus/ButtonClickActions.h"
#include "menus/DeveloperMode.h"
#include "profile/ProfileKeys.h"
#include "support/MenuFixture.h"

namespace game {
namespace {

using testing::MenuFixture;

struct Buttons {
    MenuFixture menu;
    ButtonClickActions* buttons = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* clicks = nullptr;

    // Developer mode is set before any component exists, so start logic already sees it. The
    // construction guard is a local that lasts to the end of the constructor and so spans all the
    // wiring. The pointers kept here do not own their components.
    explicit Buttons(bool developer = false) {
        menu.runtime.state<DeveloperMode>().on = developer;
        engine::Runtime::Construction building(menu.runtime);
        engine::Object& holder = menu.runtime.createObject("Buttons");
        clicks = &holder.addComponent<engine::AudioSource>();
        buttons = &holder.addComponent<ButtonClickActions>();
        buttons->ClickSound = engine::makeAudioClip("click", 0.1f);
        music = &menu.runtime.createObject("Music").addComponent<engine::AudioSource>();
        music->setClip(engine::makeAudioClip("music", 60));
        buttons->MusicSource = *music;
        buttons->Musics = menu.runtime.createObject("MusicToggle").addComponent<engine::Toggle>();
        buttons->Sounds = menu.runtime.createObject("SoundToggle").addComponent<engine::Toggle>();
    }
};

TEST(ButtonClickActions, AFirstStartTurnsMusicAndSoundsOn) {
    Buttons ui;
    ui.menu.step();
    // The settings are stored as the words "True" and "False", not as numbers.
    EXPECT_EQ(ui.menu.prefs().getString(keys::Sounds), "True");
    EXPECT_EQ(ui.menu.prefs().getString(keys::Musics), "True");
    EXPECT_TRUE(ui.music->isPlaying());
    EXPECT_TRUE(ui.buttons->Musics->isOn());
    EXPECT_TRUE(ui.buttons->Sounds->isOn());

    ui.buttons->setMusic(false);
    EXPECT_FALSE(ui.music->isPlaying());
    EXPECT_EQ(ui.menu.prefs().getString(keys::Musics), "False");
    ui.buttons->setMusic(true);
    EXPECT_TRUE(ui.music->isPlaying());
}

TEST(ButtonClickActions, WithSoundsOffButtonsActWithoutAClick) {
    Buttons ui;
    ui.menu.step();
    ui.buttons->setSound(false);
    ui.buttons->actionOfButton("GunStore");
    ui.menu.step(10);
    EXPECT_FALSE(ui.clicks->isPlaying());
    EXPECT_EQ(ui.menu.alpha("GunStore"), 1);
}

TEST(ButtonClickActions, AchievementsSwitchesOnlyTheTaskPanel) {
    Buttons ui;
    ui.menu.step(10);
    ui.buttons->actionOfButton("achievements");
    ui.menu.step(10);
    EXPECT_EQ(ui.menu.alpha("GameAch"), 1);
    EXPECT_EQ(ui.menu.alpha("Tasks"), 0);
    EXPECT_EQ(ui.menu.alpha("MainMenu"), 1);
}

struct CountingAd : Interstitial {
    int shown = 0;
    void ShowInterstitials() override { ++shown; }
};

TEST(ButtonClickActions, BackOnTheMainMenuCanAskForTwoInterstitials) {
    Buttons ui;
    // The test keeps its own reference, so the count can still be read after the menu takes the
    // ad.
    auto ad = std::make_shared<CountingAd>();
    ui.menu.runtime.state<Ads>().instance = ad;
    ui.menu.step(10);
    ui.buttons->actionOfButton("back");
    // No step runs after the press: both requests are made within the one call.
    EXPECT_EQ(ad->shown, 2);
}

class FreeCurrency : public ::testing::TestWithParam<bool> {};

TEST_P(FreeCurrency, GrantsOnlyInADeveloperRun) {
    const bool developer = GetParam();
    Buttons ui(developer);
    ui.menu.step();
    // Read after the first step and compared as a difference, so the test does not depend on the
    // starting amounts.
    const int cash = ui.menu.prefs().getInt(keys::TotalCash);
    const int gold = ui.menu.prefs().getInt(keys::TotalGold);
    for (const char* type : {"cash", "gold", "xp", "energy"}) ui.buttons->actionOfButton(type);
    EXPECT_EQ(ui.menu.prefs().getInt(keys::TotalCash), cash + (developer ? 50 : 0));
    EXPECT_EQ(ui.menu.prefs().getInt(keys::TotalGold), gold + (developer ? 100 : 0));
    EXPECT_EQ(ui.menu.prefs().getInt(keys::CurrXp), developer ? 10 : 0);
    // This button lowers the value: 9 in a developer run against 10 otherwise.
    EXPECT_EQ(ui.menu.prefs().getInt(keys::CurrEnergy), developer ? 9 : 10);
}

// Bool() runs the test twice, with developer mode off and on.
INSTANTIATE_TEST_SUITE_P(Menu, FreeCurrency, ::testing::Bool());

}  // namespace
}  // namespace game
