#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "controls/InputControl.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "hud/ScopePicture.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"
#include "menus/Message_Popup.h"
#include "mission/GameManager.h"
#include "profile/ProfileKeys.h"
#include "scenes/Registry.h"
#include "scenes/WeaponModel.h"
#include "support/NamedCases.h"

namespace scenes {
namespace {

namespace keys = game::keys;
using support::PrintTo;
constexpr float kFrame = 0.02f;

// Each gun of the shipped catalogue as it plays: a sniper rifle on a sniper layout (level 1), a
// rifle on an assault layout (level 5).
struct GunCase {
    const char* type;
    const char* name;
    float damageAt10;
    float damageAt100;
    int clip;  // shots that empty a full clip
    float reloadTime;
    bool scope;  // else iron sights
};

constexpr GunCase kGuns[] = {
    {"Sniper", "M 107", 120, 120, 10, 3.2f, true},
    {"Sniper", "MK 11", 128, 128, 15, 2.6f, true},
    {"Rifle", "AK 47", 32.5f, 27.53f, 30, 2.5f, false},
    {"Rifle", "M 16", 30, 26.93f, 35, 2.3f, false},
    {"Rifle", "HK MP5", 25, 19.20f, 40, 2.0f, false},
    {"Rifle", "M4A 1", 35, 32.08f, 38, 2.2f, false},
};

class EquippedGun : public ::testing::TestWithParam<GunCase> {
protected:
    void start(const GunCase& gun) {
        engine::RuntimeOptions options;
        options.dataDir = DUNMERE_DATA_DIR;
        options.seed = 11;
        runtime = std::make_unique<engine::Runtime>(std::move(options));
        registerAll(runtime->scenes());
        auto& prefs = runtime->preferences();
        prefs.setString(keys::GPSeason, "Dunmere");
        prefs.setString(keys::GPSeries, "Primary");
        prefs.setInt(keys::seriesLevel("Dunmere", "Primary"),
                     std::string_view(gun.type) == "Sniper" ? 1 : 5);
        prefs.setString(keys::currentGunName(gun.type), gun.name);
        runtime->loadSceneNow(*runtime->scenes().indexOf("GamePlay"));
        step(1);
        runtime->findObjectOfType<game::Message_Popup>()->Exit();
        step(1.5f);  // the level's gun is handed over 1 s in
        // The shots alert the layout's soldiers; the player outlasts them while the clip empties.
        runtime->findObjectOfType<kit::FPSPlayer>()->hitPoints = 1e9f;
    }
    void step(float seconds) const {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) runtime->step(kFrame);
    }
    kit::WeaponBehavior* held() const {
        const auto& weapons = game::GameManager::Instance(*runtime)->playerweapons;
        return weapons ? weapons->currentWeaponBehavior() : nullptr;
    }
    game::InputControl& input() const { return *runtime->findObjectOfType<game::InputControl>(); }

    std::unique_ptr<engine::Runtime> runtime;
};

TEST_P(EquippedGun, IsInHandAndFiresAsTheCatalogueSays) {
    const GunCase& gun = GetParam();
    start(gun);
    kit::WeaponBehavior* weapon = held();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->weaponName, gun.name);
    EXPECT_NEAR(weapon->damageAt(10), gun.damageAt10, 0.01f);
    EXPECT_NEAR(weapon->damageAt(100), gun.damageAt100, 0.01f);

    // A press for every shot, so semi-automatic guns fire as readily as automatic ones.
    int presses = 0;
    while (weapon->bulletsLeft > 0 && presses++ < 200) {
        input().FireButton(true);
        step(kFrame);
        input().FireButton(false);
        while (!weapon->readyToFire() && weapon->bulletsLeft > 0) step(kFrame);
    }
    EXPECT_EQ(weapon->shotsFired, gun.clip);
    EXPECT_TRUE(weapon->reloading);
    step(gun.reloadTime - 0.1f);
    EXPECT_TRUE(weapon->reloading);
    step(0.2f);
    EXPECT_FALSE(weapon->reloading);
    EXPECT_EQ(weapon->bulletsLeft, gun.clip);
}

// Through a scope the view is the scope's picture and the gun is out of sight; through iron sights
// the gun comes up to the middle of the view, its sight line along the view's.
TEST_P(EquippedGun, LooksThroughItsOwnSights) {
    const GunCase& gun = GetParam();
    start(gun);
    input().Zooming();
    step(0.5f);
    const kit::WeaponBehavior* weapon = held();
    ASSERT_NE(weapon, nullptr);
    const auto* model = weapon->object().getComponentInChildren<WeaponModel>();
    ASSERT_NE(model, nullptr);
    const auto* picture = runtime->findObjectOfType<game::ScopePicture>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->scope->activeSelf(), gun.scope);
    EXPECT_EQ(model->model->enabled(), !gun.scope);
    const engine::Transform& view = runtime->find("MainCamera")->transform();
    const engine::Vec3 seen = view.inverseTransformPoint(model->transform().position());
    if (!gun.scope) {
        EXPECT_NEAR(seen.x, 0, 0.01f) << "the sights are in the middle of the view";
    }
    input().Zooming();
    step(0.5f);
    EXPECT_TRUE(model->model->enabled());
    EXPECT_GT(view.inverseTransformPoint(model->transform().position()).x, 0.1f)
        << "back at the hip, right of the view";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EquippedGun, ::testing::ValuesIn(kGuns),
                         [](const ::testing::TestParamInfo<GunCase>& param) {
                             std::string name = param.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace scenes
