/*
 * Checks switching between scenes that are registered as builder functions and addressed by index
 * or name. Requested loads are carried out while the runtime steps, whereas loadSceneNow acts at
 * once and sets up the starting scene. The tests cover which objects survive, the time since a
 * load, background progress and an unknown name.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

class Counter : public Component {
public:
    int destroyed = 0;
};

void registerScenes(Runtime& runtime) {
    // Registration order gives the index: "First" is 0 and "Second" is 1.
    runtime.scenes().add("First", [](Runtime& r) {
        r.createObject("Level");
        Object& keeper = r.createObject("Keeper");
        keeper.dontDestroyOnLoad();
        // The child is not marked itself; it survives a load because its parent does.
        r.createObject("KeeperChild", &keeper);
    });
    runtime.scenes().add("Second", [](Runtime& r) { r.createObject("Arena"); });
}

TEST(Scenes, ALoadKeepsSurvivingObjectsAndDropsTheRest) {
    Runtime runtime;
    registerScenes(runtime);
    runtime.loadSceneNow(0);
    Ref<Object> level = runtime.find("Level");
    ASSERT_TRUE(level);
    runtime.step(kFrame);

    runtime.loadScene("Second");
    // The request alone changes nothing; the old scene stays current until the next step.
    EXPECT_EQ(runtime.currentSceneName(), "First");
    runtime.step(kFrame);
    EXPECT_EQ(runtime.currentSceneName(), "Second");
    EXPECT_EQ(runtime.currentSceneIndex(), 1);
    EXPECT_FALSE(level);
    EXPECT_NE(runtime.find("Keeper/KeeperChild"), nullptr);
    EXPECT_NE(runtime.find("Arena"), nullptr);
}

TEST(Scenes, TimeSinceLoadRestartsWithEachScene) {
    Runtime runtime;
    registerScenes(runtime);
    runtime.loadSceneNow(0);
    for (int i = 0; i < 30; ++i) runtime.step(0.1f);
    runtime.loadScene(1);
    runtime.step(0.1f);
    // The thirty earlier steps add up to about 3 s, and the step that performs the load leaves the
    // clock at zero. Only the following step counts.
    EXPECT_NEAR(runtime.time().timeSinceLevelLoad(), 0.0, 1e-9);
    runtime.step(0.1f);
    EXPECT_NEAR(runtime.time().timeSinceLevelLoad(), 0.1, 1e-6);
}

TEST(Scenes, ABackgroundLoadReportsProgressThenFinishes) {
    Runtime runtime;
    registerScenes(runtime);
    runtime.loadSceneNow(0);
    auto load = runtime.loadSceneAsync("Second");
    float last = -1;
    int frames = 0;
    // The frame limit keeps a load that never finishes from hanging the test; the check after the
    // loop then fails instead.
    while (!load->isDone && frames < 100) {
        EXPECT_GE(load->progress, last);
        last = load->progress;
        runtime.step(kFrame);
        ++frames;
    }
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    // A background load has to span several frames, unlike loadScene, which is done after one
    // step.
    EXPECT_GT(frames, 1);
    EXPECT_EQ(runtime.currentSceneName(), "Second");
}

TEST(Scenes, AnUnknownSceneIsAnErrorAndNothingChanges) {
    Runtime runtime;
    registerScenes(runtime);
    runtime.loadSceneNow(0);
    runtime.loadScene("Nowhere");
    runtime.step(kFrame);
    EXPECT_EQ(runtime.currentSceneName(), "First");
    EXPECT_TRUE(runtime.log().contains(LogLevel::Error, "Nowhere"));
}

}  // namespace
}  // namespace engine
