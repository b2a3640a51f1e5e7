// Whether the window captures the pointer (relative mouse mode: hidden, moves turn the view) or
// leaves it free for the buttons, panel by panel, and that clicks reach the panels' buttons.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "hud/UIController.h"
#include "menus/GameController.h"
#include "mission/GameManager.h"
#include "mission/GamePlayController.h"
#include "profile/ProfileKeys.h"

namespace client::testing {
namespace {

class PointerTest : public WindowTest {
protected:
    // A frame as the window runs it, with the picture shown (which the pointer follows too).
    void play(int count = 1) { frames(count, true); }

    bool captured() { return client->input().captured(); }

    // A click on the button at `path`, as the mouse makes it; the frames after it let it act.
    void clickOn(const char* path) {
        const engine::Vec2 at = rectOf(path).center();
        click(at, at);
        play(3);
    }

    void loadMission(const char* season, const char* series) {
        auto& prefs = runtime->preferences();
        prefs.setString(game::keys::GPSeason, season);
        prefs.setString(game::keys::GPSeries, series);
        prefs.setInt(game::keys::seriesLevel(season, series), 1);
        prefs.setString(game::keys::Musics, "False");
        runtime->loadSceneNow(*runtime->scenes().indexOf("GamePlay"));
        play(2);
    }

    // A hunt in play: its first-mission hint shown, unless `hint` is false.
    void loadHunt(bool hint) {
        auto& prefs = runtime->preferences();
        if (!hint) prefs.setString(game::keys::Hint, "Done");
        prefs.setFloat(game::keys::GPTime, 300);
        prefs.setString(game::keys::GPTarget, "Soldiers");
        prefs.setInt("GPSoldiers", 2);
        loadMission("Spring", "Sniper");
    }

    void pressEscape() {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            event.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&event);
        }
        play(2);
    }

    game::UIController& hud() const { return *game::UIController::Instance(*runtime); }
};

TEST_F(PointerTest, TheBriefingLeavesThePointerFreeAndItsPlayButtonStartsTheMission) {
    loadMission("Dunmere", "Primary");
    play(60);
    EXPECT_FALSE(captured()) << "briefing";
    clickOn("Canvas/StartCameraUI/Briefing/Play");
    EXPECT_FALSE(game::GameManager::Instance(*runtime)->inBriefing);
    play(150);  // the run from the start point hands the look to the player
    EXPECT_TRUE(captured()) << "in play";
}

// Each panel of a campaign mission frees the pointer while it is shown.
// Escape frees a captured pointer only: pressed where the pointer is free already (the exit
// question in the menu, a briefing), it must not leave the mission's view deaf to the mouse; and
// a panel shown after it captures the pointer again when it closes.
TEST_F(PointerTest, AnEscapeWhileThePointerIsFreeLeavesTheMissionCapturingIt) {
    loadMission("Dunmere", "Primary");
    play(60);
    pressEscape();
    clickOn("Canvas/StartCameraUI/Briefing/Play");
    play(150);
    EXPECT_TRUE(captured());
}

TEST_F(PointerTest, APanelShownAfterEscapeFreedThePointerCapturesItWhenItCloses) {
    startCampaign(1);
    play(2);
    pressEscape();
    EXPECT_FALSE(captured()) << "Escape frees the pointer in play";
    hud().GamePauseUI();
    play(2);
    clickOn("Canvas/GamePause/Resume");
    EXPECT_TRUE(captured());
}

TEST_F(PointerTest, ThePauseAndResultPanelsOfACampaignFreeThePointer) {
    startCampaign(1);
    play(2);
    ASSERT_TRUE(captured()) << "in play";
    const struct {
        const char* name;
        void (game::UIController::*show)();
    } panels[] = {{"GamePause", &game::UIController::GamePauseUI},
                  {"GameFail", &game::UIController::GameFailUI},
                  {"GameComplete", &game::UIController::GameWinUI}};
    for (const auto& panel : panels) {
        (hud().*panel.show)();
        play(2);
        EXPECT_FALSE(captured()) << panel.name;
        runtime->find((std::string("Canvas/") + panel.name).c_str())->setActive(false);
        runtime->setTimeScale(1);
        play(2);
        EXPECT_TRUE(captured()) << "after " << panel.name;
    }
}

TEST_F(PointerTest, ThePausePanelsButtonsAnswerClicksAndResumeCapturesThePointerAgain) {
    startCampaign(1);
    play(2);
    hud().GamePauseUI();
    play(2);
    clickOn("Canvas/GamePause/Resume");
    EXPECT_FALSE(runtime->findIncludingInactive("Canvas/GamePause")->activeSelf());
    EXPECT_TRUE(captured());
}

TEST_F(PointerTest, LosingTheFocusPausesTheMissionAndFreesThePointer) {
    startCampaign(1);
    play(2);
    ASSERT_TRUE(captured());
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
    play(2);
    EXPECT_TRUE(runtime->find("Canvas/GamePause")->activeSelf());
    EXPECT_EQ(runtime->time().timeScale, 0);
    EXPECT_FALSE(captured());
}

TEST_F(PointerTest, TheHuntsHintAndPauseMenuFreeThePointerAndTheirButtonsAnswer) {
    loadHunt(true);
    EXPECT_FALSE(captured()) << "hint";
    clickOn("Canvas/Hint/Panel/Action");
    EXPECT_EQ(runtime->find("Canvas/Hint"), nullptr) << "the hint's OK closes it";
    play(2);
    EXPECT_TRUE(captured()) << "in play";

    game::GamePlayController::find(*runtime)->Hud("pause");
    play(2);
    EXPECT_FALSE(captured()) << "pause menu";
    clickOn("Canvas/PauseMenu/resume");
    EXPECT_EQ(runtime->find("Canvas/PauseMenu"), nullptr);
    EXPECT_TRUE(captured()) << "resumed";
}

// Leaving a mission for the menu through the pause panel, the first click in the menu acts.
TEST_F(PointerTest, TheFirstClickAfterReturningToTheMainMenuActs) {
    startCampaign(1);
    play(2);
    hud().GamePauseUI();
    play(2);
    clickOn("Canvas/GamePause/Menu");
    auto inMenu = [&] { return runtime->findObjectOfType<game::GameController>() != nullptr; };
    for (int frame = 0; frame < 600 && !inMenu(); ++frame) play();
    ASSERT_TRUE(inMenu());
    play(30);
    EXPECT_FALSE(captured());
    clickOn("Canvas/MainMenu/Guns");
    play(10);
    EXPECT_EQ(runtime->find("Canvas/GunStore")->getComponent<engine::CanvasGroup>()->alpha(), 1);
}

}  // namespace
}  // namespace client::testing
