/*
 * Drives the HUD controller through play, win, fail, pause and leaving, and checks the panels,
 * texts, saved totals, sounds and ads that result. Hud adds to the campaign fixture the objects
 * the controller refers to, and hands the runtime an ads component that only counts. Tests set
 * preferences and mission data, step the runtime or call a screen's method directly, then read the
 * outcome back. The tests that count ads over several wins first step past one second, because the
 * saved ad counter does not exist before that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/Ads.h"
#include "engine/audio/AudioSource.h"
#include "profile/SoundController.h"
#include "support/CampaignFixture.h"

namespace game {
namespace {

using testing::CampaignFixture;
using testing::LayoutSpec;

class CountingAds : public Interstitial {
public:
    void ShowInterstitials() override { ++shown; }
    int shown = 0;
};

// The campaign fixture with the HUD's labels and panels, the fly-in camera, the sound
// controller and an ads component that counts the full-screen ads it was asked for.
class Hud {
public:
    explicit Hud(int level = 1, const std::vector<LayoutSpec>& layouts = {{2}, {2}, {2}})
        : scene(level, layouts) {
        // Lives until the constructor returns, so its scope covers everything created below,
        // including the objects made by the two build helpers.
        engine::Runtime::Construction building(scene.runtime);
        UIController& ui = scene.ui();
        for (auto* label :
             {&ui.KillCount, &ui.LevelNum, &ui.XP, &ui.BulletCount, &ui.Timer, &ui.Target,
              &ui.Headshot, &ui.Rewards, &ui.Score, &ui.FailTarget, &ui.FailHeadshot,
              &ui.FailRewards, &ui.FailTip, &ui.FailReason, &ui.PauseObjective, &ui.PauseHint}) {
            *label = scene.runtime.createObject("Label", &ui.object()).addComponent<engine::Text>();
        }
        // Panels start hidden, so a test that finds one active knows that it was shown since.
        for (auto* panel : {&ui.GameComplete, &ui.GameFail, &ui.GamePause, &ui.LoadingScreen}) {
            *panel = scene.runtime.createObject("Panel", &ui.object());
            (*panel)->setActive(false);
        }
        ui.HealthBar =
            scene.runtime.createObject("Health", &ui.object()).addComponent<engine::Image>();
        ui.LoadingBar =
            scene.runtime.createObject("Loading", &ui.object()).addComponent<engine::Image>();
        buildCameras(ui);
        buildSound();
        scene.runtime.state<Ads>().instance = ads;
    }

    UIController& ui() const { return scene.ui(); }
    engine::PreferenceStore& prefs() { return scene.runtime.preferences(); }
    std::string text(const engine::Ref<engine::Text>& label) const { return label->text(); }

    // Up to the frame in which the win panel came up.
    void win() {
        // The default first mission has two enemies, so two kills finish it. The loop gives up
        // after 200 frames, so the caller has to check isGameOver itself.
        for (int i = 0; i < 2; ++i) scene.killWithCountingHit(scene.addEnemy(0));
        for (int frame = 0; frame < 200 && !scene.manager().isGameOver; ++frame) {
            scene.runtime.step(CampaignFixture::kFrame);
        }
    }

    CampaignFixture scene;
    std::shared_ptr<CountingAds> ads = std::make_shared<CountingAds>();
    engine::AudioSource* fx = nullptr;
    // The object the fly-in camera heads for; the last test measures the camera's distance to it.
    engine::Object* followed = nullptr;

private:
    void buildCameras(UIController& ui) {
        ui.MainCamera = scene.runtime.find("Main Camera")->getComponent<engine::Camera>();
        engine::Object& flyIn = scene.runtime.createObject("GameOverCamera");
        flyIn.transform().setPosition({0, 50, 0});
        ui.GameOverCamera = flyIn.addComponent<engine::Camera>();
        ui.GameOverCamera->setEnabled(false);
        engine::Object& from = scene.runtime.createObject("CamStart");
        from.transform().setPosition({0, 10, -100});
        ui.CamStartPoint = from;
        followed = &scene.start(0);
        // The pause panel repeats these two texts, and the pause test looks for them there.
        scene.manager().startmanager[0].Message = "Clear the dock";
        scene.manager().startmanager[0].Hint = "Use the scope";
    }

    void buildSound() {
        engine::Object& holder = scene.runtime.createObject("Sound");
        auto& sound = holder.addComponent<SoundController>();
        fx = &holder.addComponent<engine::AudioSource>();
        sound.FX = *fx;
        sound.source = holder.addComponent<engine::AudioSource>();
        // Each clip has its own name, so a test can tell from the name which cue was chosen.
        sound.GameWin = engine::makeAudioClip("win", 5);
        sound.Gameover = engine::makeAudioClip("fail", 5);
        sound.Click = engine::makeAudioClip("click", 0.2f);
        sound.Gameplay = engine::makeAudioClip("music", 60);
    }
};

TEST(UIController, TheHudShowsTheBoardAndLearnsMaxHealthAfterOneSecond) {
    Hud hud(2);
    hud.prefs().setInt(keys::CurrXp, 40);
    hud.prefs().setInt(keys::XpNeeded, 250);
    // The hostage countdown shows what is left of TimerCount: 30 - 7 = 23 s.
    hud.scene.manager().StartTime = 7;
    // Missions count from 1 and levelManager from 0, so mission 2 is entry 1.
    hud.scene.manager().levelManager[1].TimerCount = 30;
    hud.scene.manager().levelManager[1].isTimeBase = true;  // the hostages' countdown shows
    hud.scene.manager().TimeLimit = 180;                    // and beside it the mission's clock
    hud.scene.manager().TimeLeft = 161.5f;
    hud.scene.step(0.1f);

    EXPECT_EQ(hud.text(hud.ui().LevelNum), "Mission 2");
    EXPECT_EQ(hud.text(hud.ui().XP), "XP 40/250");
    EXPECT_EQ(hud.text(hud.ui().KillCount), "Enemies 0/2");
    // About 161.4 s remain after the step; cut to whole seconds that is 2 * 60 + 41, shown as
    // 2:41.
    EXPECT_EQ(hud.text(hud.ui().Timer), "Time left 2:41   Hostage 23 s");
    EXPECT_EQ(hud.text(hud.ui().BulletCount), "0 / 0");
    // Before MaxHealth is known the bar shows full.
    EXPECT_FLOAT_EQ(hud.ui().MaxHealth, 0);
    EXPECT_FLOAT_EQ(hud.ui().HealthBar->fillAmount(), 1);
    // Neither the ad counter nor MaxHealth is set in the first tenth of a second; both are there
    // after the longer step below.
    EXPECT_FALSE(hud.prefs().hasKey(keys::AdCounter));

    hud.scene.step(1.0f);
    EXPECT_FLOAT_EQ(hud.ui().MaxHealth, 100);
    EXPECT_EQ(hud.prefs().getInt(keys::AdCounter), 1);
    hud.scene.player().applyDamage(25);
    hud.scene.killWithCountingHit(hud.scene.addEnemy(1));
    hud.scene.step(0.04f);
    // 100 - 25 leaves 75 of a MaxHealth of 100.
    EXPECT_FLOAT_EQ(hud.ui().HealthBar->fillAmount(), 0.75f);
    EXPECT_EQ(hud.text(hud.ui().KillCount), "Enemies 1/2");
}

struct WinCase {
    int level;
    // What the win adds to PlayerScore. It grows with the mission: 0, 100 and 200 for missions 1,
    // 2 and 3, which is 100 * (level - 1).
    int scoreAdded;
};

class WinScreen : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinScreen, PaysTheMissionRewardsAndPlaysTheWinCue) {
    const auto [level, scoreAdded] = GetParam();
    Hud hud(level);
    auto& prefs = hud.prefs();
    prefs.setInt(keys::GoldRewards, 5);
    prefs.setInt(keys::CashRewards, 300);
    prefs.setInt(keys::XpRewards, 40);
    prefs.setInt(keys::TotalGold, 100);
    prefs.setInt(keys::TotalCash, 1500);
    prefs.setInt(keys::CurrXp, 10);
    prefs.setInt(keys::PlayerScore, 1000);
    hud.scene.step(1.1f);
    for (int i = 0; i < 2; ++i) {
        hud.scene.killWithCountingHit(hud.scene.addEnemy(static_cast<std::size_t>(level - 1)));
    }
    hud.scene.step(2.1f);

    EXPECT_FALSE(hud.ui().Gameplay->activeSelf());
    EXPECT_TRUE(hud.ui().GameComplete->activeSelf());
    EXPECT_EQ(hud.text(hud.ui().Target), "Enemies: 2");
    EXPECT_EQ(hud.text(hud.ui().Headshot), "Killed: 2");
    EXPECT_EQ(hud.text(hud.ui().Rewards), "XP: 40");
    EXPECT_EQ(hud.text(hud.ui().Score), "Cash: 300");
    // Each total grows by its own reward: 100 + 5 gold, 1500 + 300 cash and 10 + 40 XP.
    EXPECT_EQ(prefs.getInt(keys::TotalGold), 105);
    EXPECT_EQ(prefs.getInt(keys::TotalCash), 1800);
    EXPECT_EQ(prefs.getInt(keys::CurrXp), 50);
    EXPECT_EQ(prefs.getInt(keys::PlayerScore), 1000 + scoreAdded);
    EXPECT_EQ(hud.fx->clip()->name, "win");
    EXPECT_TRUE(hud.fx->loop());
}

INSTANTIATE_TEST_SUITE_P(UIController, WinScreen,
                         ::testing::Values(WinCase{1, 0}, WinCase{2, 100}, WinCase{3, 200}));

TEST(UIController, AFullScreenAdFollowsEverySecondWin) {
    Hud hud;
    // After the first second the counter is 1. Two wins bring it back to 1, so the ads come on the
    // second and the fourth call.
    hud.scene.step(1.1f);
    std::vector<int> adsAfterEachWin;
    for (int win = 0; win < 4; ++win) {
        hud.ui().GameWinUI();
        adsAfterEachWin.push_back(hud.ads->shown);
    }
    EXPECT_EQ(adsAfterEachWin, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(hud.prefs().getInt(keys::AdCounter), 1);
}

TEST(UIController, WithoutAnAdsComponentTheScreensStillWork) {
    Hud hud;
    // A missing component must stop neither the payment nor the counting: two wins still pay 50
    // each, and the counter ends at 1 as it does with ads.
    hud.scene.runtime.state<Ads>().instance.reset();
    hud.prefs().setInt(keys::CashRewards, 50);
    hud.scene.step(1.1f);
    for (int win = 0; win < 2; ++win) hud.ui().GameWinUI();
    hud.ui().GameFailUI();
    hud.ui().GamePauseUI();
    EXPECT_EQ(hud.prefs().getInt(keys::TotalCash), 100);
    EXPECT_EQ(hud.prefs().getInt(keys::AdCounter), 1);
    EXPECT_TRUE(hud.ui().GamePause->activeSelf());
}

TEST(UIController, ThePlayersDeathShowsTheFailPanelWithAnAdEveryTime) {
    Hud hud;
    hud.prefs().setInt(keys::PlayerGameScore, 320);
    hud.scene.step(1.1f);
    hud.scene.killWithCountingHit(hud.scene.addEnemy(0));
    hud.scene.player().applyDamage(1000);
    hud.scene.step(1.1f);

    EXPECT_TRUE(hud.ui().GameFail->activeSelf());
    EXPECT_FALSE(hud.ui().Gameplay->activeSelf());
    // The panel gives the mission's two enemies as the target and, below, the one kill made before
    // the player died.
    EXPECT_EQ(hud.text(hud.ui().FailTarget), "Enemies: 2");
    EXPECT_EQ(hud.text(hud.ui().FailHeadshot), "Killed: 1");
    EXPECT_EQ(hud.text(hud.ui().FailRewards), "Score: 320");
    EXPECT_EQ(hud.text(hud.ui().FailTip), "You need to kill all enemies Quickly.");
    EXPECT_EQ(hud.text(hud.ui().FailReason), "You were killed");
    EXPECT_EQ(hud.fx->clip()->name, "fail");
    EXPECT_EQ(hud.ads->shown, 1);
    // A second call brings a second ad at once, unlike winning, where every other call brings one.
    hud.ui().GameFailUI();
    EXPECT_EQ(hud.ads->shown, 2);
    EXPECT_EQ(hud.prefs().getInt(keys::TotalCash), 0);
}

TEST(UIController, PauseStopsTimeAndResumeGoesBackToPlay) {
    Hud hud;
    hud.scene.step(0.1f);
    hud.ui().GamePauseUI();
    EXPECT_FLOAT_EQ(hud.scene.runtime.time().timeScale, 0);
    EXPECT_TRUE(hud.ui().GamePause->activeSelf());
    EXPECT_FALSE(hud.ui().Gameplay->activeSelf());
    EXPECT_EQ(hud.text(hud.ui().PauseObjective), "Clear the dock");
    EXPECT_EQ(hud.text(hud.ui().PauseHint), "Use the scope");
    EXPECT_EQ(hud.ads->shown, 1);

    // Leaves a looping cue on the source, as the win screen does, so that Resume has to replace
    // the clip and switch looping off.
    hud.fx->setClip(engine::makeAudioClip("win", 5));
    hud.fx->setLoop(true);
    hud.ui().Resume();
    EXPECT_FLOAT_EQ(hud.scene.runtime.time().timeScale, 1);
    EXPECT_FALSE(hud.ui().GamePause->activeSelf());
    EXPECT_TRUE(hud.ui().Gameplay->activeSelf());
    EXPECT_EQ(hud.fx->clip()->name, "click");
    EXPECT_FALSE(hud.fx->loop());
}

TEST(UIController, LeavingLoadsTheMainMenuBehindTheLoadingBar) {
    Hud hud;
    bool menuBuilt = false;
    // The builder only records that it ran, so menuBuilt shows that the load really built the
    // scene.
    hud.scene.runtime.scenes().add("MainMenuQuill", [&](engine::Runtime&) { menuBuilt = true; });
    hud.scene.step(0.1f);
    hud.ui().GamePauseUI();
    hud.ui().MainMenu();

    EXPECT_FLOAT_EQ(hud.scene.runtime.time().timeScale, 1);
    EXPECT_TRUE(hud.ui().LoadingScreen->activeSelf());
    // One ad came with the pause and one with leaving.
    EXPECT_EQ(hud.ads->shown, 2);
    ASSERT_TRUE(hud.ui().progress);
    // Cleared so that a value above 0 can only come from the frames stepped next.
    hud.ui().LoadingBar->setFillAmount(0);
    hud.scene.runtime.step(CampaignFixture::kFrame);
    hud.scene.runtime.step(CampaignFixture::kFrame);
    // The bar shows the progress as it stood when the frame began.
    const float shown = hud.ui().LoadingBar->fillAmount();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, hud.ui().progress->progress);
    // A copy of the handle, so the loop does not have to reach it through the controller while the
    // scene changes.
    const auto load = hud.ui().progress;
    for (int frame = 0; frame < 200 && !load->isDone; ++frame) {
        hud.scene.runtime.step(CampaignFixture::kFrame);
    }
    EXPECT_TRUE(menuBuilt);
    EXPECT_EQ(hud.scene.runtime.currentSceneName(), "MainMenuQuill");
    EXPECT_FALSE(hud.prefs().hasKey(keys::GameStatus));
}

TEST(UIController, LeavingAddsThePlayedTimeWithoutThePause) {
    Hud hud;
    hud.prefs().setFloat(keys::Timer, 100);
    hud.scene.step(2.0f);
    hud.ui().GamePauseUI();
    hud.scene.step(5.0f);
    hud.ui().RePlay();
    // The 100 s already stored plus 2 s of play; the 5 s spent paused add nothing.
    EXPECT_NEAR(hud.prefs().getFloat(keys::Timer), 102, 0.05);
}

TEST(UIController, AfterTheWinTheFlyInCameraTakesOverFromItsStartPoint) {
    Hud hud;
    const engine::Vec3 target = hud.followed->transform().position();
    engine::Camera& flyIn = *hud.ui().GameOverCamera;
    const float before = engine::distance(flyIn.transform().position(), target);
    hud.scene.step(0.1f);
    // The fly-in camera closes in on its target during play as well, even though it is disabled
    // and draws nothing yet.
    EXPECT_LT(engine::distance(flyIn.transform().position(), target), before);
    EXPECT_FALSE(flyIn.enabled());

    hud.win();
    ASSERT_TRUE(hud.scene.manager().isGameOver);
    hud.scene.runtime.step(CampaignFixture::kFrame);
    EXPECT_TRUE(flyIn.enabled());
    EXPECT_FALSE(hud.ui().MainCamera->enabled());
    // Exact equality holds because the frame of the takeover puts the camera at CamStart without
    // flying on from it; the flight is measured from there.
    EXPECT_EQ(flyIn.transform().position(), (engine::Vec3{0, 10, -100}));

    hud.scene.step(1.0f);
    const float flown = engine::distance({0, 10, -100}, flyIn.transform().position());
    // One second of flight covers CamSpeed units; the half unit allows for how the second divides
    // into frames.
    EXPECT_NEAR(flown, hud.ui().CamSpeed * 1.0f, 0.5f);
}

}  // namespace
}  // namespace game
