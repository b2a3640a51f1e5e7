/*
 * Checks how shared objects are found and how long they last, both those that belong to one scene
 * and those that outlive it. SoundController is looked up per scene, while the holder made by
 * SingletonManager survives loads and carries components such as GameControllerSingleton. Scene
 * loads and removals asked for with loadScene and destroy are followed by a step before the result
 * is checked.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "profile/GameControllerSingleton.h"
#include "profile/SceneInstance.h"
#include "profile/SingletonManager.h"
#include "profile/SoundController.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

// Registers a scene with a complete sound setup. Scenes registered this way differ only in name,
// so a lookup that kept the controller of an earlier scene shows up as a wrong object and not as a
// missing one.
void addCampaignScene(engine::Runtime& runtime, const std::string& name) {
    runtime.scenes().add(name, [](engine::Runtime& r) {
        engine::Object& sound = r.createObject("SoundController");
        auto& controller = sound.addComponent<SoundController>();
        controller.source = &sound.addComponent<engine::AudioSource>();
        controller.FX = &r.createObject("FX", &sound).addComponent<engine::AudioSource>();
        controller.Gameplay = engine::makeAudioClip("gameplay", 60);
        controller.GameWin = engine::makeAudioClip("win", 4);
        controller.Gameover = engine::makeAudioClip("fail", 4);
        controller.Click = engine::makeAudioClip("click", 0.2f);
    });
}

TEST(SceneInstance, ANewSceneFindsItsOwnInstance) {
    engine::Runtime runtime;
    addCampaignScene(runtime, "GamePlay");
    addCampaignScene(runtime, "GamePlayAgain");
    runtime.loadSceneNow(0);
    SoundController* first = SoundController::Instance(runtime);
    ASSERT_NE(first, nullptr);
    // A second lookup in the same scene must give the same object.
    EXPECT_EQ(SoundController::Instance(runtime), first);

    runtime.loadScene(1);
    runtime.step(kFrame);
    SoundController* second = SoundController::Instance(runtime);
    ASSERT_NE(second, nullptr);
    // The pointer is compared with a fresh search of the new scene and not with the first one,
    // since the memory of a destroyed controller may be used again at the same address.
    EXPECT_EQ(second, runtime.findObjectOfType<SoundController>());
}

TEST(SoundController, ACueOnTheEffectsChannelCutsTheOneBefore) {
    engine::Runtime runtime;
    addCampaignScene(runtime, "GamePlay");
    runtime.loadSceneNow(0);
    runtime.step(kFrame);
    SoundController& sound = *SoundController::Instance(runtime);

    sound.GameWinSound();
    EXPECT_TRUE(sound.FX->loop());
    sound.ButtonClickSound();
    EXPECT_EQ(sound.FX->clip()->name, "click");
    // The win cue loops and both cues share one source, so the click has to clear the loop flag or
    // it would repeat without end.
    EXPECT_FALSE(sound.FX->loop());
    EXPECT_TRUE(sound.FX->isPlaying());

    // Music uses the other source, which is why it can start while the click plays on the effects
    // channel.
    sound.GamePlaySound();
    EXPECT_EQ(sound.source->clip()->name, "gameplay");
    EXPECT_TRUE(sound.source->loop());
}

TEST(SingletonManager, OneHolderAcrossSceneLoads) {
    engine::Runtime runtime;
    runtime.scenes().add("A", [](engine::Runtime&) {});
    runtime.loadSceneNow(0);
    engine::Object& holder = SingletonManager::gameObject(runtime);
    EXPECT_EQ(holder.name(), "-SingletonManager");
    runtime.loadScene(0);
    runtime.step(kFrame);
    EXPECT_EQ(&SingletonManager::gameObject(runtime), &holder);
    int holders = 0;
    // Counts by name, because the lookup above would still return the first holder if a second one
    // had been made.
    for (const auto& object : runtime.objects()) holders += object->name() == "-SingletonManager";
    EXPECT_EQ(holders, 1);
}

TEST(Singleton, InstanceCreatesOnceAndTheNewestComponentWins) {
    engine::Runtime runtime;
    GameControllerSingleton* created = GameControllerSingleton::Instance(runtime);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(&created->object(), &SingletonManager::gameObject(runtime));
    // The component already made is returned again, not a second one.
    EXPECT_EQ(GameControllerSingleton::Instance(runtime), created);

    auto& newer = runtime.createObject("Other").addComponent<GameControllerSingleton>();
    // The later component takes over although the first still exists on the holder.
    EXPECT_EQ(GameControllerSingleton::Instance(runtime), &newer);

    runtime.destroy(newer.object());
    runtime.step(kFrame);
    // Losing the current instance neither brings back the older component nor creates a new one,
    // so callers must be ready for null after a removal.
    EXPECT_EQ(GameControllerSingleton::Instance(runtime), nullptr);  // not replaced
}

}  // namespace
}  // namespace game
