/*
 * Runs the enemy marker of ModifiedHealthBar, and in one case RotateEnemy, through stepped
 * campaign frames. MarkerScene builds the camera, the canvas and one enemy carrying the bar; a
 * test then sets flags and positions, calls scene.step, and reads the outcome from fill amounts,
 * canvas group alphas and the icon's screen rectangle. The flags on the board are shared by test
 * and bar, so the tests step after changing them and before reading anything.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "opponents/ModifiedHealthBar.h"
#include "opponents/RotateEnemy.h"
#include "support/CampaignFixture.h"
#include "support/NamedCases.h"

namespace game {
namespace {

using support::PrintTo;
using testing::CampaignFixture;

// The marker panel: 0 the icon, 0/0 the health frame (its canvas group), 0/0/0 the health
// image, 1 the detection group, 1/0 the detection image.
engine::Template markerPanel() {
    return {
        "Marker", [](engine::Object& root) {
            engine::Runtime& runtime = root.runtime();
            root.addComponent<engine::RectTransform>();
            engine::Object& icon = runtime.createObject("Icon", &root);
            icon.addComponent<engine::RectTransform>().sizeDelta = {40, 40};
            // Starts empty, as the detection bar below does, so any fill a test sees was put there
            // by the bar.
            icon.addComponent<engine::Image>().setFillAmount(0);
            engine::Object& frame = runtime.createObject("Frame", &icon);
            frame.addComponent<engine::Image>();
            frame.addComponent<engine::CanvasGroup>();
            runtime.createObject("Health", &frame).addComponent<engine::Image>();
            engine::Object& detection = runtime.createObject("Detection", &root);
            detection.addComponent<engine::CanvasGroup>();
            runtime.createObject("Bar", &detection).addComponent<engine::Image>().setFillAmount(0);
        }};
}

// A campaign scene with a main camera at the origin looking along +z and one enemy marker.
class MarkerScene {
public:
    explicit MarkerScene(engine::Vec3 enemyAt = {0, 0, 50}, bool activeAtStart = false)
        : scene(1, {{5}}) {
        // The guard lives until the constructor returns, so it spans both the adding of the bar
        // and the assignment of its panel, canvas and start flag.
        engine::Runtime::Construction building(scene.runtime);
        engine::Object& view = scene.runtime.createObject("Scope camera");
        view.setTag("MainCamera");
        camera = &view.addComponent<engine::Camera>();
        engine::Object& canvasObject = scene.runtime.createObject("Canvas");
        engine::Object& enemy = scene.runtime.createObject("Enemy");
        enemy.transform().setPosition(enemyAt);
        bar = &enemy.addComponent<ModifiedHealthBar>();
        bar->healthPanel = markerPanel();
        bar->canvas = canvasObject;
        bar->isActiveatStart = activeAtStart;
    }

    // The fixture never sets HealthBar itself, so call this only once the bar has filled it in;
    // the tests step the scene first.
    float healthAlpha() const {
        return bar->HealthBar->object().getComponentInParent<engine::CanvasGroup>()->alpha();
    }
    float detectionAlpha() const {
        return bar->LoadingBar->object().getComponentInParent<engine::CanvasGroup>()->alpha();
    }
    GameManager& board() const { return scene.manager(); }

    CampaignFixture scene;
    engine::Camera* camera = nullptr;
    ModifiedHealthBar* bar = nullptr;
};

const engine::RectTransform& iconLayout(const ModifiedHealthBar& bar) {
    return *bar.EnemyIcons->object().getComponent<engine::RectTransform>();
}

struct HeadCase {
    const char* name;
    float fov;
    engine::Vec3 enemyAt;
};

class AboveTheHead : public ::testing::TestWithParam<HeadCase> {};

// The icon's lower edge a few pixels over the top of the head, near or far, scope or not.
TEST_P(AboveTheHead, TheIconSitsJustOverIt) {
    MarkerScene world(GetParam().enemyAt);
    world.camera->fieldOfView = GetParam().fov;
    world.bar->healthPanelOffset = 1.8f;
    // A hidden marker is not placed, so the spotter has to be on before the step or there would be
    // no position to check.
    world.board().isSpooterOn = true;
    world.scene.step(0.04f);
    const engine::Vec3 head =
        world.camera->worldToScreenPoint(GetParam().enemyAt + engine::Vec3{0, 1.8f, 0});
    const engine::Rect icon = iconLayout(*world.bar).screenRect();
    // Turns the gap of 4 canvas units into screen pixels, the measure of screenRect and of the
    // projected point. At 2 pixels per unit the icon's lower edge has to sit 8 pixels above the
    // head.
    const float units = iconLayout(*world.bar).canvasUnits();
    EXPECT_NEAR(icon.center().x, head.x, 1e-2);
    EXPECT_NEAR(icon.min.y - head.y, 4 * units, 1e-2);
}

// Distance varies from about 10 to 300 and the field of view from 60 to 10, so a gap that grew or
// shrank with either would miss the fixed one in some case.
INSTANTIATE_TEST_SUITE_P(ModifiedHealthBar, AboveTheHead,
                         ::testing::Values(HeadCase{"near", 60, {3, 0, 10}},
                                           HeadCase{"far", 60, {-20, 0, 150}},
                                           HeadCase{"scope", 10, {1, 0, 45}},
                                           HeadCase{"scopeFar", 10, {-2, 0, 300}}),
                         support::CaseName());

// Projected afresh when the enemy moves or the camera turns, and when a hidden marker (which is
// not placed) shows again; never shown where an enemy behind the camera would mirror to.
TEST(ModifiedHealthBar, TheMarkerFollowsTheEnemyAndLeavesTheScreenBehindTheCamera) {
    MarkerScene world({3, 0, 40});
    world.board().isSpooterOn = false;
    world.scene.step(0.04f);
    // Compares only the horizontal centre, since AboveTheHead covers the height. It projects the
    // enemy's position at the time of the call, so it must follow the step that placed the icon.
    const auto expectOverHead = [&](const char* when) {
        const engine::Vec3 head = world.camera->worldToScreenPoint(
            world.bar->transform().position() + engine::Vec3{0, world.bar->healthPanelOffset, 0});
        EXPECT_NEAR(iconLayout(*world.bar).screenRect().center().x, head.x, 1e-2) << when;
    };
    // The move falls into a hidden frame. A marker that took note of moves only while shown would
    // come back over the old place at x 3 instead of 6.
    world.bar->transform().setPosition({6, 0, 40});
    world.scene.step(0.04f);
    world.board().isSpooterOn = true;
    world.scene.step(0.04f);
    expectOverHead("shown after moving hidden");
    world.bar->transform().setPosition({-4, 0, 30});
    world.scene.step(0.04f);
    expectOverHead("moved");
    // The enemy stands still here, so a check of its position alone would not tell the bar to
    // place the icon again.
    world.camera->transform().setEulerAngles({0, 10, 0});
    world.scene.step(0.04f);
    expectOverHead("camera turned");

    // The camera is still turned by 10 degrees, yet the enemy is well behind it: its depth along
    // the view is 3 * 0.174 - 40 * 0.985, about -38.9.
    world.bar->transform().setPosition({3, 0, -40});
    world.scene.step(0.04f);
    const engine::Rect icon = iconLayout(*world.bar).screenRect();
    EXPECT_TRUE(icon.max().x < 0 && icon.max().y < 0) << "behind the camera: off the screen";
}

TEST(ModifiedHealthBar, AnActiveAtStartEnemyShowsItsMarkerOnceTheStartRunIsOn) {
    MarkerScene world({0, 0, 50}, true);
    // The enemy's own start flag is not enough: until isStartRunning is set, the marker stays
    // transparent and unfilled and the health image stays disabled.
    world.scene.step(0.1f);
    EXPECT_FLOAT_EQ(world.healthAlpha(), 0);
    EXPECT_FLOAT_EQ(world.bar->EnemyIcons->fillAmount(), 0);
    EXPECT_FALSE(world.bar->HealthBar->enabled());

    world.board().isStartRunning = true;
    world.scene.step(0.1f);
    EXPECT_FLOAT_EQ(world.healthAlpha(), 1);
    // Half full after 0.1 seconds means a rate of about 5 per second. The tolerance of 0.11 is
    // then worth roughly 0.02 seconds of frame rounding.
    EXPECT_NEAR(world.bar->EnemyIcons->fillAmount(), 0.5f, 0.11f);

    world.board().isGameOver = true;
    world.scene.step(0.04f);
    EXPECT_FLOAT_EQ(world.healthAlpha(), 0);
}

TEST(ModifiedHealthBar, WithTheSpotterOffADetectedEnemyStaysHidden) {
    // About 31 degrees to the side of the view, so aiming at the enemy plays no part and only
    // isdetected is at work.
    MarkerScene world({30, 0, 50});
    world.scene.step(0.04f);
    world.bar->isdetected = true;
    // The steps add up to about 0.3, 1.0 and 4.5 seconds after detection: while the bar fills,
    // while it stays full, and after it has cleared.
    for (float seconds : {0.3f, 0.7f, 3.5f}) {
        world.scene.step(seconds);
        EXPECT_FLOAT_EQ(world.healthAlpha(), 0) << seconds;
    }
}

TEST(ModifiedHealthBar, DetectionFillsInHalfASecondAndClearsThreeSecondsLater) {
    MarkerScene world({30, 0, 50});
    world.scene.step(0.04f);
    world.board().SpotterOn();
    world.bar->isdetected = true;
    // 0.26 of the 0.5 seconds gives a fill of 0.52, within the tolerance around one half.
    world.scene.step(0.26f);
    EXPECT_NEAR(world.bar->LoadingBar->fillAmount(), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(world.detectionAlpha(), 1);
    EXPECT_FLOAT_EQ(world.healthAlpha(), 1);

    // The spotter goes off halfway through the fill; a detection already under way still runs to
    // its end.
    world.board().isSpooterOn = false;
    world.scene.step(0.3f);
    EXPECT_FLOAT_EQ(world.bar->LoadingBar->fillAmount(), 1);
    // The bar clears the flag itself once the fill is complete, so the test never resets it.
    EXPECT_FALSE(world.bar->isdetected);
    // Brings the time since detection to about 3.66 seconds, past the half second of filling plus
    // the three of holding. With the spotter off, the health group is hidden as well.
    world.scene.step(3.1f);
    EXPECT_FLOAT_EQ(world.bar->LoadingBar->fillAmount(), 0);
    EXPECT_FLOAT_EQ(world.detectionAlpha(), 0);
    EXPECT_FLOAT_EQ(world.healthAlpha(), 0);
}

struct SpotCase {
    float fov;
    engine::Vec3 enemyAt;
    float seconds;
    bool spotted;
};

class Spotting : public ::testing::TestWithParam<SpotCase> {};

// Keeping an enemy in the middle of the scope for half a second spots it.
TEST_P(Spotting, AimingThroughTheScopeSpotsTheEnemy) {
    const auto [fov, enemyAt, seconds, spotted] = GetParam();
    MarkerScene world(enemyAt);
    world.camera->fieldOfView = fov;
    world.scene.step(seconds);
    EXPECT_EQ(world.board().isSpooterOn, spotted);
    EXPECT_EQ(world.bar->LoadingBar->fillAmount() > 0, spotted);
}

// The first case spots the enemy and each of the others changes one thing: too short a time, no
// scope, an enemy about 14 degrees to the side, or one behind the camera.
INSTANTIATE_TEST_SUITE_P(ModifiedHealthBar, Spotting,
                         ::testing::Values(SpotCase{10, {0, -1, 80}, 0.7f, true},
                                           SpotCase{10, {0, -1, 80}, 0.4f, false},
                                           SpotCase{60, {0, -1, 80}, 0.7f, false},
                                           SpotCase{10, {20, -1, 80}, 0.7f, false},
                                           SpotCase{10, {0, -1, -80}, 0.7f, false}));

TEST(ModifiedHealthBar, TheMarkerIsSwitchedOffWhenTheEnemyGoes) {
    MarkerScene world;
    world.scene.step(0.04f);
    // The icon's parent is the panel's root. It is taken before the enemy is destroyed, because
    // the path to it leads through the bar; the assert below then shows that the panel outlives
    // the enemy and is merely switched off.
    const engine::Ref<engine::Object> marker =
        &world.bar->EnemyIcons->object().transform().parent()->object();
    world.scene.runtime.destroy(world.bar->object());
    world.scene.step(0.04f);
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->activeSelf());
}

TEST(RotateEnemy, FacesThePlayerEveryFrame) {
    CampaignFixture scene;
    engine::Object& turret = scene.runtime.createObject("Turret");
    turret.transform().setPosition({5, 0, 5});
    turret.addComponent<RotateEnemy>();
    // Player and turret share x and height, so the direction between them is (0, 0, -25), which
    // has length 1 as (0, 0, -1).
    scene.player().object().transform().setPosition({5, 0, -20});
    scene.step(0.04f);
    const engine::Vec3 facing = turret.transform().forward();
    EXPECT_NEAR(facing.z, -1, 1e-4);
}

}  // namespace
}  // namespace game
