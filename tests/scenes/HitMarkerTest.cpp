/*
 * Starts a mission through its opening button, deals damage straight to an opponent or to the
 * player, and reads the fade alpha of the HUD's marks to see which of them light up. The hit and
 * kill tests share one helper that turns the two kinds of mark into a pair of flags, while the
 * direction test looks its four marks up by path under the gameplay canvas. The steps within a
 * test build on each other: what an earlier blow lit has to fade or be replaced before the next
 * check holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "hud/HitMarker.h"
#include "kit/PlayerDamageReceiver.h"
#include "opponents/AnimalDamage.h"
#include "opponents/CharacterDamage.h"
#include "support/MissionScene.h"

namespace scenes {
namespace {

// Whether each kind of mark shows.
struct Shown {
    bool hit;
    bool kill;
    bool operator==(const Shown&) const = default;
};

// Only the first mark of each kind is sampled, and an alpha above zero counts as showing. Without
// a marker the expectation records the failure and both flags come back false, so the caller
// carries on without a null dereference.
Shown shown(engine::Runtime& runtime) {
    const game::HitMarker* marker = game::HitMarker::Instance(runtime);
    EXPECT_NE(marker, nullptr);
    if (!marker) return {};
    return {marker->hitMarks.front()->fadeAlpha() > 0, marker->killMarks.front()->fadeAlpha() > 0};
}

TEST(HitMarker, ASoldiersHitAndKillByThePlayerShowTheirOwnMarksThenFade) {
    auto runtime =
        support::startMission("Dunmere", "Primary", "Canvas/StartCameraUI/Briefing/Play");
    EXPECT_EQ(shown(*runtime), (Shown{false, false}));
    auto* soldier = runtime->findObjectOfType<game::CharacterDamage>();
    ASSERT_NE(soldier, nullptr);
    const auto hit = [&](float damage, bool isPlayer) {
        soldier->ApplyDamage(damage, {0, 0, 1}, {}, nullptr, isPlayer, false, nullptr, 0, true);
    };
    hit(1, false);  // not the player's: no mark
    EXPECT_EQ(shown(*runtime), (Shown{false, false}));
    hit(1, true);
    EXPECT_EQ(shown(*runtime), (Shown{true, false}));
    // Sixty steps of 1/60 s give the hit mark one second to fade, so the kill mark below is judged
    // on its own.
    for (int i = 0; i < 60; ++i) runtime->step(1.0f / 60);
    EXPECT_EQ(shown(*runtime), (Shown{false, false}));
    hit(10000, true);
    EXPECT_EQ(shown(*runtime), (Shown{false, true}));
}

TEST(HitMarker, AnAnimalsHitAndKillShowTheirMarksInAHuntToo) {
    auto runtime = support::startMission("Spring", "Sniper", "Canvas/Hint/Panel/Action");
    auto* deer = runtime->findObjectOfType<game::AnimalDamage>();
    ASSERT_NE(deer, nullptr);
    deer->ApplyDamage(1);
    EXPECT_EQ(shown(*runtime), (Shown{true, false}));
    // No frame runs between the two blows, so the kill itself has to put out the hit mark that was
    // showing a moment ago.
    deer->ApplyDamage(10000);
    EXPECT_EQ(shown(*runtime), (Shown{false, true}));
}

// A soldier's shot from the player's right lights the right-hand mark around the crosshair.
TEST(DamageDirection, AHitShowsTheSideItCameFrom) {
    auto runtime =
        support::startMission("Dunmere", "Primary", "Canvas/StartCameraUI/Briefing/Play");
    auto* receiver = runtime->findObjectOfType<kit::PlayerDamageReceiver>();
    const engine::Camera* camera = engine::Camera::main(*runtime);
    ASSERT_TRUE(receiver && camera);
    engine::Object& shooter = runtime->createObject("Shooter");
    // Twenty units along the camera's own right axis puts the shooter on the right whichever way
    // the mission start turns the player.
    shooter.transform().setPosition(camera->transform().position() +
                                    camera->transform().right() * 20.0f);
    receiver->applyDamage(1, &shooter.transform());
    // The marks are read after one frame; the threshold of 0.5 leaves room for a fade that has
    // already begun by then.
    runtime->step(1.0f / 60);
    const auto alpha = [&runtime](const char* side) {
        return runtime->find(std::string("Canvas/Gameplay/") + side)
            ->getComponent<engine::Graphic>()
            ->fadeAlpha();
    };
    EXPECT_GT(alpha("HitFromRight"), 0.5f);
    for (const char* other : {"HitFromAhead", "HitFromBehind", "HitFromLeft"}) {
        EXPECT_EQ(alpha(other), 0) << other;
    }
}

}  // namespace
}  // namespace scenes
