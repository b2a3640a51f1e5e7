/*
 * Plays scenes in fixed frames and checks that leaving them adds their time to one running total
 * in the preferences.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "profile/PlayTime.h"
#include "profile/ProfileKeys.h"

namespace game {
namespace {

constexpr float kFrame = 0.1f;

TEST(PlayTime, EachSceneLeftAddsItsTimeOnce) {
    engine::Runtime runtime;
    runtime.scenes().add("Main", [](engine::Runtime&) {});
    runtime.scenes().add("GamePlay", [](engine::Runtime&) {});
    auto play = [&](int scene, int frames) {
        runtime.loadSceneNow(scene);
        for (int i = 0; i < frames; ++i) runtime.step(kFrame);
        PlayTime::addSceneTime(runtime);
    };
    play(0, 30);
    EXPECT_NEAR(runtime.preferences().getFloat(keys::Timer), 3, 1e-3);
    // A second way out of the same scene adds only what came after the first.
    PlayTime::addSceneTime(runtime);
    runtime.step(kFrame);
    PlayTime::addSceneTime(runtime);
    EXPECT_NEAR(runtime.preferences().getFloat(keys::Timer), 3.1, 1e-3);
    play(1, 50);
    play(0, 10);
    // The total carries over between scenes: 3.1 so far, 50 frames of 0.1 s add 5 and 10 more add
    // 1, which makes 9.1.
    EXPECT_NEAR(runtime.preferences().getFloat(keys::Timer), 9.1, 1e-3);
}

}  // namespace
}  // namespace game
