/*
 * Checks the parts that dress a scene: the season's look, the loading bars, the reward effects and
 * a panel that fades. The objects are built by hand in a runtime and driven by single frames, with
 * key presses fed through its input. Starting values are chosen to differ from the expected ones,
 * so a component that does nothing is noticed. Timed behaviour is counted in frames of 1/60 s, 60
 * to the second.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "mission/DepthUIScript.h"
#include "mission/Loading.h"
#include "mission/SceneManager.h"
#include "mission/StartGame.h"
#include "mission/UIEffects.h"
#include "profile/ProfileKeys.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

class SceneDressingTest : public ::testing::Test {
protected:
    void steps(int count) {
        for (int i = 0; i < count; ++i) runtime_.step(kFrame);
    }
    // Holds the key for one frame and lets it go for the next, so the press and the release are
    // each seen by a frame of their own.
    void release(engine::Key key) {
        runtime_.input().setKey(key, true);
        runtime_.step(kFrame);
        runtime_.input().setKey(key, false);
        runtime_.step(kFrame);
    }
    engine::Runtime runtime_;
};

class SceneManagerTest : public SceneDressingTest {
protected:
    // Light, ground and snowfall start with values of their own (2, "built", playing), which shows
    // whether a look was applied or the scene's was kept. The manager's fields are filled before
    // the step because the look is chosen in its first frame; a season set later would not be what
    // the tests see.
    SceneManager& makeManager(std::string_view gpSeason) {
        runtime_.preferences().setString(keys::GPSeason, gpSeason);
        engine::Object& sun = runtime_.createObject("Sun");
        light_ = &sun.addComponent<engine::Light>();
        light_->intensity = 2;
        engine::Object& snow = runtime_.createObject("Snow");
        snow_ = &snow.addComponent<engine::ParticleSystem>();
        snow_->play();
        auto& manager = runtime_.createObject("SceneManager").addComponent<SceneManager>();
        manager.directionalLightObj = light_;
        manager.SnowEffect = snow_;
        manager.ground = engine::makeMaterial("Standard", "ground");
        manager.ground->mainTexture = "built";
        manager.spring_Ground = "spring ground";
        manager.snow_Ground = "snow ground";
        manager.autumn_Ground = "autumn ground";
        manager.spring = engine::makeMaterial("Skybox", "spring sky");
        manager.spring_dusk = engine::makeMaterial("Skybox", "spring dusk sky");
        manager.snow = engine::makeMaterial("Skybox", "snow sky");
        manager.autumn_dusk = engine::makeMaterial("Skybox", "autumn dusk sky");
        manager.DirectionLightColor_SnowDay = engine::Color::cyan();
        runtime_.step(kFrame);
        return manager;
    }
    std::string sky() {
        const auto& skybox = runtime_.state<engine::RenderSettings>().skybox;
        return skybox ? skybox->name : "";
    }
    engine::Light* light_ = nullptr;
    engine::ParticleSystem* snow_ = nullptr;
};

// One selected season and the look it must give; `look` is the name expected in the manager's
// mySeason, empty when no look is applied.
struct SeasonCase {
    const char* gpSeason;
    const char* look;
    const char* ground;
    const char* sky;
    float intensity;
    bool snowing;
};

class SceneManagerSeasonTest : public SceneManagerTest,
                               public ::testing::WithParamInterface<SeasonCase> {};

TEST_P(SceneManagerSeasonTest, AppliesTheLookOfTheSelectedSeason) {
    const SeasonCase& c = GetParam();
    SceneManager& manager = makeManager(c.gpSeason);
    EXPECT_EQ(manager.mySeason, c.look);
    EXPECT_EQ(manager.ground->mainTexture, c.ground);
    EXPECT_EQ(sky(), c.sky);
    EXPECT_FLOAT_EQ(light_->intensity, c.intensity);
    EXPECT_EQ(snow_->isPlaying(), c.snowing);
}

INSTANTIATE_TEST_SUITE_P(
    SceneManager, SceneManagerSeasonTest,
    ::testing::Values(SeasonCase{"Spring", "spring", "spring ground", "spring sky", 1, false},
                      SeasonCase{"Snow", "snow", "snow ground", "snow sky", 0.6f, true},
                      SeasonCase{"Autumn", "autumn_dusk", "autumn ground", "autumn dusk sky", 5.16f,
                                 false},
                      // The campaign keeps the scene's own look, with the snowfall stopped.
                      SeasonCase{"Dunmere", "", "built", "", 2, false}),
    [](const auto& testCase) { return std::string(testCase.param.gpSeason); });

TEST_F(SceneManagerTest, SnowDayTakesItsLightColour) {
    makeManager("Snow");
    EXPECT_EQ(light_->color, engine::Color::cyan());
}

TEST_F(SceneManagerTest, NumberKeysStepThroughTheLooksWithinBounds) {
    SceneManager& manager = makeManager("Dunmere");
    release(engine::Key::Alpha1);
    EXPECT_EQ(manager.index, 0);
    EXPECT_EQ(manager.mySeason, "spring") << "a key applies the look even when it stays";
    release(engine::Key::Alpha2);
    EXPECT_EQ(manager.mySeason, "spring_dusk");
    EXPECT_EQ(sky(), "spring dusk sky");
    // The index stands at 1 here; seven more presses would make it 8, but it stops at 5, the last
    // look.
    for (int i = 0; i < 7; ++i) release(engine::Key::Alpha2);
    EXPECT_EQ(manager.index, 5);
    EXPECT_EQ(manager.mySeason, "autumn_dusk");
}

TEST_F(SceneDressingTest, LoadingOverlayShowsProgressAndRemovesItselfWhenDone) {
    runtime_.scenes().add("Here", [](engine::Runtime&) {});
    runtime_.scenes().add("GamePlay", [](engine::Runtime& r) { r.createObject("Mission"); });
    runtime_.loadSceneNow(0);
    engine::Object& overlay = runtime_.createObject("Loading");
    // The overlay has to survive the scene change it is waiting for, or it would vanish with the
    // old scene and its own removal would not be tested.
    overlay.dontDestroyOnLoad();
    auto& loading = overlay.addComponent<Loading>();
    loading.bar = overlay.addComponent<engine::Image>();
    loading.bar->setFillAmount(0);
    loading.levelName("GamePlay");

    std::vector<float> fills;
    // The limit of 600 frames, 10 s of game time, turns a load that never finishes into a failed
    // assertion instead of an endless loop.
    while (runtime_.currentSceneName() != "GamePlay" && fills.size() < 600) {
        runtime_.step(kFrame);
        fills.push_back(loading.bar->fillAmount());
    }
    ASSERT_EQ(runtime_.currentSceneName(), "GamePlay");
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_GT(fills.back(), 0.5f);
    EXPECT_TRUE(loading.isAdd);
    runtime_.step(kFrame);
    runtime_.step(kFrame);
    // The search includes inactive objects, so an overlay that was merely hidden would fail here.
    EXPECT_EQ(runtime_.findIncludingInactive("Loading"), nullptr);
    EXPECT_NE(runtime_.find("Mission"), nullptr);
}

TEST_F(SceneDressingTest, StartGameLoadsMainWithItsBar) {
    runtime_.scenes().add("Loader", [](engine::Runtime& r) {
        engine::Object& loader = r.createObject("Loader");
        loader.addComponent<StartGame>().Bar = loader.addComponent<engine::Image>();
    });
    runtime_.scenes().add("Main", [](engine::Runtime& r) { r.createObject("Menu"); });
    runtime_.loadSceneNow(0);
    auto* bar = runtime_.find("Loader")->getComponent<engine::Image>();
    // Emptied after the scene is built, so any fill seen three frames later comes from the
    // loading.
    bar->setFillAmount(0);
    steps(3);
    EXPECT_GT(bar->fillAmount(), 0);
    for (int i = 0; i < 600 && runtime_.currentSceneName() != "Main"; ++i) runtime_.step(kFrame);
    EXPECT_EQ(runtime_.currentSceneName(), "Main");
}

class UIEffectsTest : public SceneDressingTest {
protected:
    // The object stays inactive while its slots are filled, because enabling it is what stops the
    // effects and needs them in place. Each effect is already playing by then, and its duration of
    // 100 s keeps it from ending by itself within a test, so a stop can only come from UIEffects.
    void SetUp() override {
        engine::Object& menu = runtime_.createObject("Effects");
        menu.setActive(false);
        effects_ = &menu.addComponent<UIEffects>();
        for (auto* slot : {&effects_->CashEffect, &effects_->GoldEffect, &effects_->EnergyEffect}) {
            auto& effect = runtime_.createObject("Effect").addComponent<engine::ParticleSystem>();
            effect.duration = 100;
            effect.play();
            *slot = effect;
        }
        menu.setActive(true);
    }
    UIEffects* effects_ = nullptr;
};

TEST_F(UIEffectsTest, EnablingStopsEveryEffect) {
    EXPECT_FALSE(effects_->CashEffect->isPlaying());
    EXPECT_FALSE(effects_->GoldEffect->isPlaying());
    EXPECT_FALSE(effects_->EnergyEffect->isPlaying());
}

// Counted from the first Show, frame 58 (0.97 s) still plays and frame 61 (1.02 s) has stopped.
// Had the second Show at frame 30 restarted the timer, the burst would run until about frame 90.
TEST_F(UIEffectsTest, ABurstStopsOneSecondAfterItsFirstShow) {
    effects_->Show("cash");
    steps(30);
    effects_->Show("cash");
    steps(28);
    EXPECT_TRUE(effects_->CashEffect->isPlaying());
    steps(3);
    EXPECT_FALSE(effects_->CashEffect->isPlaying()) << "the second Show kept the first timer";
    EXPECT_FALSE(effects_->isCashEffect);
    EXPECT_FLOAT_EQ(effects_->timerCash, 0);
}

TEST_F(UIEffectsTest, GoldStopsByItsTimerAndEnergyRunsOn) {
    effects_->Show("gold");
    effects_->Show("energy");
    // A name without an effect starts nothing, which is why the cash effect is still off at the
    // end.
    effects_->Show("diamonds");
    steps(62);
    EXPECT_FALSE(effects_->GoldEffect->isPlaying());
    EXPECT_TRUE(effects_->EnergyEffect->isPlaying());
    EXPECT_FALSE(effects_->CashEffect->isPlaying());
}

TEST_F(SceneDressingTest, DepthUIScriptHidesThePanelAtZeroOpacity) {
    engine::Object& panel = runtime_.createObject("Panel");
    auto& group = panel.addComponent<engine::CanvasGroup>();
    auto& depth = panel.addComponent<DepthUIScript>();
    // No frame is stepped in this test, so SetAlpha has to find its canvas group by itself. It
    // must also work while the panel is inactive, since the call with 1 is what brings it back.
    depth.SetAlpha(0.4f);  // before its first frame
    EXPECT_FLOAT_EQ(group.alpha(), 0.4f);
    EXPECT_TRUE(panel.activeSelf());
    depth.SetAlpha(0);
    EXPECT_FALSE(panel.activeSelf());
    depth.SetAlpha(1);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FLOAT_EQ(group.alpha(), 1);
}

}  // namespace
}  // namespace game
