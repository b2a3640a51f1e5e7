// The look-speed row of both pause menus, the campaign's panel and the hunt's menu: the stored
// setting shown, a move of its slider stored and applied at once, and the setting read again
// when a mission starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/UIController.h"
#include "kit/MouseLook.h"
#include "mission/GamePlayController.h"
#include "profile/LookSpeed.h"
#include "profile/ProfileKeys.h"
#include "scenes/Registry.h"
#include "support/NamedCases.h"

namespace scenes {
namespace {

namespace keys = game::keys;

// One pause menu to test: the season and series choose which mission is built, and the row is
// where its look-speed control sits.
struct MenuCase {
    const char* name;
    const char* season;
    const char* series;
    const char* row;  // the path of the pause menu's look-speed row
};

class PauseMenus : public ::testing::TestWithParam<MenuCase> {
protected:
    // Writes a whole mission into the preferences first and loads the scene last, because the
    // mission takes its setup, look speed included, from what is stored by then.
    void SetUp() override {
        engine::RuntimeOptions options;
        options.dataDir = DUNMERE_DATA_DIR;
        runtime = std::make_unique<engine::Runtime>(std::move(options));
        registerAll(runtime->scenes());
        auto& prefs = runtime->preferences();
        prefs.setString(keys::Hint, "Done");
        prefs.setString(keys::GPSeason, GetParam().season);
        prefs.setString(keys::GPSeries, GetParam().series);
        prefs.setInt(keys::seriesLevel(GetParam().season, GetParam().series), 1);
        prefs.setFloat(keys::GPTime, 300);
        prefs.setString(keys::GPTarget, "Soldiers");
        prefs.setInt("GPSoldiers", 2);
        // Deliberately neither the slider's end nor the value the test moves to, so that the
        // stored 2 and the later 10 can be told apart.
        game::LookSpeed::choose(*runtime, 2);
        runtime->loadSceneNow(*runtime->scenes().indexOf("GamePlay"));
        step(3);
    }

    void step(int frames) const {
        for (int i = 0; i < frames; ++i) runtime->step(1.0f / 60);
    }

    void openPause() const {
        // A GamePlayController is present only in the hunt; without one the mission is a campaign
        // and its UIController opens the pause panel.
        if (auto* hunt = game::GamePlayController::find(*runtime)) {
            hunt->Hud("pause");
        } else {
            game::UIController::Instance(*runtime)->GamePauseUI();
        }
        // One frame lets the menu show before its row is read.
        step(1);
    }

    // The text as the player sees it, such as 2.00x. The row must exist, since the lookups are
    // dereferenced unchecked.
    std::string shown() const {
        return runtime->find(std::string(GetParam().row) + "/Value")
            ->getComponent<engine::Text>()
            ->text();
    }

    engine::Slider& slider() const {
        return *runtime->find(std::string(GetParam().row) + "/Slider")
                    ->getComponent<engine::Slider>();
    }

    // Reads the horizontal factor from the live camera control, not from the preferences, to prove
    // that the setting reached it.
    float lookFactor() const { return runtime->findObjectOfType<kit::MouseLook>()->sensitivityX; }

    std::unique_ptr<engine::Runtime> runtime;
};

TEST_P(PauseMenus, ShowTheLookSpeedAndApplyAMoveOfItsSliderAtOnce) {
    EXPECT_FLOAT_EQ(lookFactor(), 2) << "read when the mission starts";
    openPause();
    ASSERT_NE(runtime->find(GetParam().row), nullptr);
    EXPECT_EQ(shown(), "2.00x");
    // The slider's upper end stands for a factor of 10. No frame is stepped after this, so the
    // label, both axes and the stored value must change within the call.
    slider().setValue(1);
    EXPECT_EQ(shown(), "10.00x");
    EXPECT_FLOAT_EQ(lookFactor(), 10);
    EXPECT_FLOAT_EQ(runtime->findObjectOfType<kit::MouseLook>()->sensitivityY, 10);
    EXPECT_FLOAT_EQ(game::LookSpeed::stored(runtime->preferences()), 10);
}

// The same test runs against both menus, which differ only in the mission data and the row's path.
INSTANTIATE_TEST_SUITE_P(
    LookSpeed, PauseMenus,
    ::testing::Values(MenuCase{"Campaign", "Dunmere", "Primary", "Canvas/GamePause/LookSpeed"},
                      MenuCase{"Hunt", "Spring", "Sniper", "Canvas/PauseMenu/LookSpeed"}),
    support::CaseName());

}  // namespace
}  // namespace scenes
