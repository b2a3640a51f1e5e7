#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "kit/FPSPlayer.h"
#include "support/MissionScene.h"

namespace scenes {
namespace {

// The first mission is tuned so that a new player wins it; it must stay a fight all the same.
// A player who stands where the mission starts, in the open, and never fires is killed by the
// guards before the mission's three minutes are up.
TEST(FirstMissions, APlayerWhoStandsStillWithoutFiringLosesLevelOneInItsTimeLimit) {
    auto runtime =
        support::startMission("Dunmere", "Primary", "Canvas/StartCameraUI/Briefing/Play");
    auto* player = runtime->findObjectOfType<kit::FPSPlayer>();
    ASSERT_NE(player, nullptr);
    constexpr int kTimeLimitFrames = 180 * 60;
    int frame = 0;
    for (; frame < kTimeLimitFrames && !player->dead(); ++frame) {
        runtime->step(1.0f / 60);
    }
    EXPECT_TRUE(player->dead()) << player->hitPoints << " health left after the time limit";
    // The fail panel follows the fall.
    for (int i = 0; i < 5 * 60; ++i) runtime->step(1.0f / 60);
    EXPECT_TRUE(runtime->find("Canvas/GameFail") &&
                runtime->find("Canvas/GameFail")->activeInHierarchy())
        << "the fail panel after " << frame / 60 << " s";
}

}  // namespace
}  // namespace scenes
