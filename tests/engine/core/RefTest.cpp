#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

class Beacon : public Component {
public:
    int signal = 7;
};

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

TEST(Ref, ALiveRefReachesItsTarget) {
    Runtime runtime;
    Object& object = runtime.createObject("Mast");
    const Ref<Beacon> beacon = &object.addComponent<Beacon>();
    EXPECT_EQ(beacon->signal, 7);
    EXPECT_EQ(&*beacon, object.getComponent<Beacon>());
}

}  // namespace
}  // namespace engine
