/*
 * Plays a few frames of the campaign scene and checks the health markers of its enemies on the
 * HUD. layoutOneInPlay brings a runtime to the point where play has begun, panelOf climbs from an
 * enemy's ModifiedHealthBar to the panel that holds its icons, and hit deals damage through the
 * shared shot helper. The tests change hit points first and step a frame before they look at the
 * marker, because the display is updated by the running scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "menus/Message_Popup.h"
#include "mission/GameManager.h"
#include "opponents/AIController.h"
#include "opponents/CharacterDamage.h"
#include "opponents/ModifiedHealthBar.h"
#include "profile/ProfileKeys.h"
#include "scenes/Registry.h"
#include "support/Shot.h"

namespace scenes {
namespace {

namespace keys = game::keys;
// Seconds of game time per step, fifty steps to the second.
constexpr float kFrame = 0.02f;

// The campaign scene for layout 1, its briefing closed and a few frames played.
std::unique_ptr<engine::Runtime> layoutOneInPlay() {
    engine::RuntimeOptions options;
    options.dataDir = DUNMERE_DATA_DIR;
    options.seed = 3;
    auto runtime = std::make_unique<engine::Runtime>(std::move(options));
    registerAll(runtime->scenes());
    auto& prefs = runtime->preferences();
    // The selection has to be in the preferences before the scene loads, since loading builds the
    // level they name.
    prefs.setString(keys::GPSeason, "Dunmere");
    prefs.setString(keys::GPSeries, "Primary");
    prefs.setInt(keys::seriesLevel("Dunmere", "Primary"), 1);
    runtime->loadSceneNow(*runtime->scenes().indexOf("GamePlay"));
    runtime->step(kFrame);
    // The popup is used without a null check, so the scene must have created it by the end of the
    // first frame.
    runtime->findObjectOfType<game::Message_Popup>()->Exit();
    for (int frame = 0; frame < 5; ++frame) runtime->step(kFrame);
    return runtime;
}

// The panel is the parent of the object that carries the icons. A marker without icons gives null,
// which callers have to check.
engine::Object* panelOf(const game::ModifiedHealthBar& marker) {
    if (!marker.EnemyIcons) return nullptr;
    return &marker.EnemyIcons->object().transform().parent()->object();
}

void hit(game::CharacterDamage& damage, float amount) {
    support::shoot(damage, {.damage = amount, .bodyForce = 0});
}

// Only the enemies in play have a marker, and each marker sits under the HUD.
TEST(EnemyMarker, EveryEnemyInPlayHasItsMarkerUnderTheHud) {
    const auto runtime = layoutOneInPlay();
    engine::Object* markers = runtime->findIncludingInactive("Canvas/Gameplay/Markers");
    ASSERT_NE(markers, nullptr);
    std::size_t inPlay = 0;
    for (auto* ai : runtime->findObjectsOfType<game::AIController>()) {
        SCOPED_TRACE(ai->object().name());
        const auto* marker = ai->object().getComponent<game::ModifiedHealthBar>();
        ASSERT_NE(marker, nullptr);
        engine::Object* panel = panelOf(*marker);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->transform().parent(), &markers->transform());
        ASSERT_TRUE(marker->HealthBar);
        ASSERT_TRUE(marker->LoadingBar);
        ++inPlay;
    }
    EXPECT_GT(inPlay, 0u);
    // Together with the parent check in the loop, equal counts mean that no extra marker is left
    // under the HUD for an enemy that is not in play.
    EXPECT_EQ(markers->transform().childCount(), inPlay);
}

TEST(EnemyMarker, TheHealthFillFollowsTheHitPointsAndTheMarkerGoesWithTheEnemy) {
    const auto runtime = layoutOneInPlay();
    auto* enemy = runtime->findObjectOfType<game::AIController>();
    ASSERT_NE(enemy, nullptr);
    auto& damage = *enemy->object().getComponent<game::CharacterDamage>();
    const auto& marker = *enemy->object().getComponent<game::ModifiedHealthBar>();
    // The image and panel are taken while the enemy is alive, so the checks after its death need
    // not go through the enemy again.
    const engine::Ref<engine::Image> health = marker.HealthBar;
    const engine::Ref<engine::Object> panel = panelOf(marker);
    EXPECT_FLOAT_EQ(health->fillAmount(), 1);

    const float full = damage.hitPoints;
    // A quarter of the full hit points is lost, so with 100 points 75 remain and the fill drops
    // from 1 to 0.75.
    hit(damage, full * 0.25f);
    runtime->step(kFrame);
    EXPECT_FLOAT_EQ(health->fillAmount(), 0.75f);

    // Three quarters are left and a full bar is dealt, so this kills with damage to spare. The
    // panel must still exist afterwards, but switched off.
    hit(damage, full);
    runtime->step(kFrame);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace scenes
