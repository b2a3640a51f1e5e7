/*
 * Checks that no interactable widget lies under an advertising banner in the main, mission and
 * leaderboard scenes. The fixture builds one runtime for a given screen size with test ads forced
 * on, and the test adds the ads object once and keeps that runtime for every scene. For each scene
 * it stores the season, loads, creates the on-demand panels and then compares the screen boxes of
 * widgets and banners. That order matters: the season decides what the mission scene builds, and a
 * panel created after the comparison would go unchecked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdSettings.h"
#include "ads/AdsScripts.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "menus/GameController.h"
#include "mission/GamePlayController.h"
#include "profile/ProfileKeys.h"
#include "scenes/Registry.h"
#include "support/NamedCases.h"

namespace scenes {
namespace {

using support::PrintTo;

struct ScreenSize {
    const char* name;
    int width;
    int height;
};

class BannerLayout : public ::testing::TestWithParam<ScreenSize> {
protected:
    BannerLayout() {
        engine::RuntimeOptions options;
        options.preferences = std::make_unique<engine::MemoryPreferenceStore>();
        options.dataDir = DUNMERE_DATA_DIR;
        options.seed = 1;
        runtime = std::make_unique<engine::Runtime>(std::move(options));
        auto& screen = runtime->state<engine::RenderSettings>();
        // Size and ad mode are set before any scene or ads object exists, so everything is laid
        // out for this size from the start.
        screen.screenWidth = GetParam().width;
        screen.screenHeight = GetParam().height;
        runtime->state<game::AdSettings>().forcedMode = game::AdMode::Test;
        registerAll(runtime->scenes());
    }

    void load(std::string_view scene) {
        // The result of indexOf is dereferenced directly, so `scene` has to be a name that
        // registerAll() has registered.
        runtime->loadSceneNow(*runtime->scenes().indexOf(scene));
        // 120 steps of 1/60 s make 2 s, twice the time the banner needs.
        step(120);  // the banner loads in a second of real time
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) runtime->step(1.0f / 60);
    }

    // Builds every panel a template of the scene's controllers makes on demand (pop-ups, the
    // free-cash window, result screens, the hunt's pause menu), so their buttons are checked too.
    void openTemplates() {
        // Panels are collected first and built afterwards, so the loops cover the controllers the
        // scene came with and not any that a new panel might bring.
        std::vector<std::pair<const engine::Template*, engine::Object*>> panels;
        for (game::GameController* menu : runtime->findObjectsOfType<game::GameController>()) {
            for (const engine::Template* t :
                 {&menu->popup, &menu->FreeCash, &menu->GameUp, &menu->GameOver}) {
                panels.emplace_back(t, &menu->object());
            }
        }
        for (game::GamePlayController* hunt :
             runtime->findObjectsOfType<game::GamePlayController>()) {
            for (const engine::Template* t : {&hunt->pauseMenu, &hunt->PopObj}) {
                panels.emplace_back(t, hunt->CanvasObj.get());
            }
        }
        for (const auto& [panel, parent] : panels) {
            // Skips a template that is not set and a hunt that has no canvas to put the panel on.
            if (*panel && parent) runtime->instantiate(*panel, parent);
        }
        step(2);
    }

    // Every banner that shows, and every interactable widget it covers: shown or not, a
    // widget placed under the banner's strip would be covered whenever its panel comes up.
    std::vector<std::string> coveredButtons() const {
        std::vector<engine::Rect> banners;
        for (const char* path : {"Ads/Banners/BannerTop", "Ads/Banners/BannerBottom"}) {
            const engine::Object* banner = runtime->find(path);
            if (banner)
                banners.push_back(banner->getComponent<engine::RectTransform>()->screenRect());
        }
        // Without this check a scene with no banner would return an empty list and pass. It is an
        // EXPECT because gtest's fatal ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_FALSE(banners.empty()) << "no banner shows in " << runtime->currentSceneName();
        std::vector<std::string> covered;
        for (const auto& object : runtime->objects()) {
            const auto* control = object->getComponent<engine::Selectable>();
            const auto* rect = object->getComponent<engine::RectTransform>();
            // Whether the object is active is deliberately not asked here, so widgets on hidden
            // panels are compared too.
            if (!control || !rect || !control->interactable() || object->destroyed()) continue;
            const engine::Rect box = rect->screenRect();
            for (const engine::Rect& banner : banners) {
                // A box of zero size inside a banner would still satisfy intersects(), so boxes
                // without area are ruled out first.
                if (box.size.x > 0 && box.size.y > 0 && intersects(box, banner)) {
                    covered.push_back(runtime->currentSceneName() + ": " + pathOf(*object));
                }
            }
        }
        return covered;
    }

    // Walks up from the object and puts each parent's name in front: Play inside Menu inside
    // Canvas gives Canvas/Menu/Play.
    static std::string pathOf(const engine::Object& object) {
        std::string path = object.name();
        for (const engine::Transform* up = object.transform().parent(); up; up = up->parent()) {
            path = up->object().name() + "/" + path;
        }
        return path;
    }

    // The comparisons are strict, so boxes that only touch do not count: a button from y 50 to 90
    // above a banner from 0 to 50 fails on 50 < 50.
    static bool intersects(const engine::Rect& a, const engine::Rect& b) {
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y &&
               b.min.y < a.max().y;
    }

    std::unique_ptr<engine::Runtime> runtime;
};

TEST_P(BannerLayout, NoBannerCoversAButtonOnAnyScreen) {
    // In a real start the ads come up with the start-up scene and stay for every later one.
    runtime->createObject("Ads").addComponent<game::AdsScripts>();
    struct Screen {
        std::string_view scene;
        std::string_view season;  // the mission scene builds a campaign or a hunt by season
    };
    // Collected over all scenes before anything is checked, so one failure lists every covered
    // widget.
    std::vector<std::string> covered;
    for (const Screen& screen : {Screen{"Main", ""}, Screen{"GamePlay", "Dunmere"},
                                 Screen{"GamePlay", "Spring"}, Screen{"Leaderboard", ""}}) {
        // Must come before load(), since the season is read while the scene is being built. The
        // scenes without a season get an empty one, which also clears what the previous round
        // stored.
        runtime->preferences().setString(game::keys::GPSeason, std::string(screen.season));
        load(screen.scene);
        openTemplates();
        for (std::string& line : coveredButtons()) covered.push_back(std::move(line));
    }
    std::string lines;
    for (const std::string& line : covered) lines += line + "\n";
    EXPECT_TRUE(covered.empty()) << lines;
}

INSTANTIATE_TEST_SUITE_P(Sizes, BannerLayout, ::testing::Values(ScreenSize{"HD720", 1280, 720}),
                         support::CaseName());

}  // namespace
}  // namespace scenes
