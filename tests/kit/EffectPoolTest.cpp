/*
 * Checks that weapon effects are reused once they have finished, and only then. The tests ask
 * WeaponEffects for an effect, step the runtime past or short of its lifetime, and count the root
 * objects with the effect's name: an unchanged count after another request means an object was
 * taken again. Whether an object is showing is read from its active flag.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "kit/EffectPool.h"
#include "kit/WeaponEffects.h"

namespace kit_test {
namespace {

constexpr float kFrame = 1.0f / 60;

class EffectPoolTest : public ::testing::Test {
protected:
    std::vector<engine::Object*> named(const char* name) {
        std::vector<engine::Object*> found;
        for (engine::Object* root : runtime.roots()) {
            if (root->name() == name) found.push_back(root);
        }
        return found;
    }
    // Runs whole frames until the time is covered, so it may go slightly over; 0.5 s is about 30
    // frames.
    void stepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) runtime.step(kFrame);
    }

    engine::Runtime runtime;
    kit::WeaponEffects& effects = runtime.createObject("Weapon").addComponent<kit::WeaponEffects>();
};

// A finished tracer is switched off and drawn again, where the next shot says, for that shot.
TEST_F(EffectPoolTest, AFinishedEffectIsShownAgainForTheNextOfItsKind) {
    effects.bulletTracer({0, 0, 1}, {1, 2, 3}, 10, 0, true);
    runtime.step(kFrame);
    ASSERT_EQ(named("Tracer").size(), 1u);
    // This reference is kept across both shots, so the later checks prove that the very same
    // object came back.
    engine::Object& tracer = *named("Tracer").front();
    stepSeconds(0.2f);
    EXPECT_FALSE(tracer.activeSelf()) << "its time is up";

    effects.bulletTracer({1, 0, 0}, {5, 0, 0}, 10, 0, true);
    EXPECT_EQ(named("Tracer").size(), 1u);
    EXPECT_TRUE(tracer.activeSelf());
    const auto& line = *tracer.getComponent<engine::LineRenderer>();
    ASSERT_EQ(line.positions().size(), 2u);
    // The end point is the second argument plus the first times the distance: 5 + 1 * 10 = 15.
    // Points left from the first shot would show here.
    EXPECT_EQ(line.positions()[1], (engine::Vec3{15, 0, 0}));
    // Counted from the first shot the tracer would be long over its time.
    stepSeconds(0.05f);
    EXPECT_TRUE(tracer.activeSelf()) << "the lifetime starts over with each showing";
}

// Effects still showing are not taken; each burst gets a scatter of its own.
TEST_F(EffectPoolTest, EffectsStillShowingAreNotTakenAndEachBurstScattersAnew) {
    effects.impactEffect(nullptr, {0, 0, 0}, true, false, {0, 1, 0});
    effects.impactEffect(nullptr, {1, 0, 0}, true, false, {0, 1, 0});
    runtime.step(kFrame);
    ASSERT_EQ(named("Impact").size(), 2u);
    const auto seedOf = [](engine::Object* impact) {
        return impact->getComponent<engine::ParticleSystem>()->scatterSeed;
    };
    const auto first = seedOf(named("Impact")[0]);
    EXPECT_NE(first, seedOf(named("Impact")[1]));
    // Long enough for a burst to finish, so the third request finds an object to take and the
    // count stays at 2.
    stepSeconds(0.5f);
    effects.impactEffect(nullptr, {2, 0, 0}, true, false, {0, 1, 0});
    EXPECT_EQ(named("Impact").size(), 2u);
    EXPECT_EQ(named("Tracer").size(), 0u) << "kinds are kept apart";
    for (engine::Object* impact : named("Impact")) {
        // Finished impacts are switched off and keep their old seed, so only the one showing is
        // compared.
        if (impact->activeSelf()) {
            EXPECT_TRUE(impact->getComponent<engine::ParticleSystem>()->isPlaying());
            EXPECT_NE(seedOf(impact), first);
        }
    }
}

// A scene change takes kept effects with it; the next effect is made anew.
TEST_F(EffectPoolTest, AKeptEffectGoneWithItsSceneIsNotTaken) {
    effects.explosionEffect({0, 0, 0});
    runtime.step(kFrame);
    // Lets the explosion finish first, so that it is one waiting for reuse when it is destroyed.
    stepSeconds(1.5f);
    ASSERT_EQ(named("Explosion").size(), 1u);
    runtime.destroy(*named("Explosion").front());
    runtime.step(kFrame);
    ASSERT_TRUE(named("Explosion").empty());
    effects.explosionEffect({0, 0, 0});
    // Had the destroyed object been taken, no root would carry this name.
    ASSERT_EQ(named("Explosion").size(), 1u);
    EXPECT_TRUE(named("Explosion").front()->activeSelf());
}

}  // namespace
}  // namespace kit_test
