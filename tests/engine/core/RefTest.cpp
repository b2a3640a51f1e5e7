#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

class Beacon : public Component {
public:
    int signal = 7;
};

struct Notes {
    virtual ~Notes() = default;
    std::string text = "kept";
};

// A component whose first base is another class with virtual functions: its Component part is
// not where its allocation starts.
class NotedBeacon : public Notes, public Component {};

// Dereferencing a dead Ref must stop the process in every build type (this runs in the
// Release build too, where an assert would be gone and the read would hit freed memory).
class DeadRef : public ::testing::Test {
protected:
    DeadRef() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(DeadRef, ADestroyedComponentAbortsNamingItsType) {
    EXPECT_DEATH(
        {
            Runtime runtime;
            Object& object = runtime.createObject("Mast");
            Ref<Beacon> beacon = &object.addComponent<Beacon>();
            runtime.destroy(object);
            runtime.step(1.0f / 60);
            std::fprintf(stderr, "%d\n", beacon->signal);
        },
        "Ref<engine::.*Beacon> dereferenced .*after its target was destroyed");
}

TEST_F(DeadRef, ADestroyedObjectAndAnEmptyRefAbortToo) {
    EXPECT_DEATH(
        {
            Runtime runtime;
            Ref<Object> mast = &runtime.createObject("Mast");
            runtime.destroy(*mast);
            runtime.step(1.0f / 60);
            std::fprintf(stderr, "%s\n", (*mast).name().c_str());
        },
        "Ref<engine::Object> dereferenced");
    EXPECT_DEATH(
        {
            const Ref<Beacon> empty;
            std::fprintf(stderr, "%d\n", empty->signal);
        },
        "Ref<engine::.*Beacon> dereferenced while empty");
}

TEST_F(DeadRef, AComponentOnNoObjectCannotBeHeld) {
    EXPECT_DEATH(
        {
            Beacon loose;
            const Ref<Beacon> held = &loose;
            std::fprintf(stderr, "%d\n", held->signal);
        },
        "a Ref to a component that is on no object");
}

TEST(Ref, ALiveRefReachesItsTarget) {
    Runtime runtime;
    Object& object = runtime.createObject("Mast");
    const Ref<Beacon> beacon = &object.addComponent<Beacon>();
    EXPECT_EQ(beacon->signal, 7);
    EXPECT_EQ(&*beacon, object.getComponent<Beacon>());
}

// Refs copied, moved and assigned outlive their targets and the runtime itself: they test false
// and free what they kept when the last of them goes (the sanitizer build checks both).
TEST(Ref, OutlivesItsTargetAndTheRuntime) {
    Ref<Beacon> kept;
    Ref<Beacon> moved;
    Ref<Object> mast;
    {
        Runtime runtime;
        Object& object = runtime.createObject("Mast");
        kept = &object.addComponent<Beacon>();
        mast = &object;
        Ref<Beacon> copy = kept;
        moved = std::move(copy);
        EXPECT_FALSE(copy);  // NOLINT(bugprone-use-after-move): a moved-from Ref is empty
        EXPECT_TRUE(kept && moved && mast);
        runtime.destroy(*kept);
        runtime.step(1.0f / 60);
        EXPECT_FALSE(kept);
        EXPECT_FALSE(moved);
        EXPECT_TRUE(mast);
    }
    EXPECT_FALSE(mast);
    kept = moved;
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept.get(), nullptr);
}

TEST(Ref, HoldsAComponentWhoseOtherBaseComesFirst) {
    Runtime runtime;
    Object& object = runtime.createObject("Mast");
    const Ref<NotedBeacon> noted = &object.addComponent<NotedBeacon>();
    const Ref<Component> asComponent = noted.get();
    EXPECT_EQ(noted->text, "kept");
    EXPECT_TRUE(asComponent);
    runtime.destroy(*noted);
    runtime.step(1.0f / 60);
    EXPECT_FALSE(noted);
    EXPECT_FALSE(asComponent);
}

}  // namespace
}  // namespace engine
