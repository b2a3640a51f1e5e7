/*
 * Checks how transforms in a parent tree combine position, rotation and scale, and how changes to
 * the tree show in later reads. A test usually builds its own small tree in a local Runtime,
 * changes one transform through its world or local setters, then reads world values back from that
 * transform or one below it. Reparenting is checked both with the world placement kept and with
 * the local one kept, together with its effect on path lookup, activity and component hooks.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Compares axis by axis with an absolute tolerance, since rotations leave small float errors that
// exact equality would trip on.
void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Transform, WorldPlacementFollowsTheParentChain) {
    Runtime runtime;
    Object& parent = runtime.createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    Object& child = runtime.createObject("Child", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    // The child's offset (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0,
    // 0), then added to the parent's (10, 0, 0).
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    child.transform().setPosition({10, 5, 0});
    // The way back undoes the same steps: the world offset (0, 5, 0) lies on the yaw axis, so only
    // the scale of 2 changes it.
    expectNear(child.transform().localPosition(), {0, 2.5f, 0});
}

TEST(Transform, ReparentingKeepsOrDropsTheWorldPlacement) {
    Runtime runtime;
    Object& a = runtime.createObject("A");
    a.transform().setPosition({5, 0, 0});
    Object& b = runtime.createObject("B");
    b.transform().setPosition({1, 2, 3});
    Object& c = runtime.createObject("C");
    c.transform().setPosition({1, 2, 3});

    b.transform().setParent(&a.transform(), true);
    expectNear(b.transform().position(), {1, 2, 3});
    // With false the local (1, 2, 3) is kept and now counts from A at (5, 0, 0), which gives (6,
    // 2, 3).
    c.transform().setParent(&a.transform(), false);
    expectNear(c.transform().position(), {6, 2, 3});
    EXPECT_EQ(a.transform().childCount(), 2u);
    EXPECT_EQ(runtime.find("A/C"), &c);
}

TEST(Transform, ParentingUnderADescendantIsRefused) {
    Runtime runtime;
    Object& a = runtime.createObject("A");
    Object& b = runtime.createObject("B", &a);
    // A is the parent of B, so accepting this would close a loop that no walk up the chain could
    // leave.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST(Transform, EulerAnglesRoundTrip) {
    // The angles lie between 0 and 360, so 270 and 350 must come back as such and not as -90 and
    // -10.
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 270, 0}, {10, 20, 30}, {350, 45, 5}};
    for (Vec3 angles : cases) {
        expectNear(Quat::euler(angles).eulerAngles(), angles, 1e-2f);
    }
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    Runtime runtime;
    Object& eye = runtime.createObject("Eye");
    eye.transform().setPosition({0, 1, 0});
    eye.transform().lookAt({3, 1, 3});
    expectNear(eye.transform().forward(), Vec3{1, 0, 1}.normalized());
    EXPECT_NEAR(eye.transform().eulerAngles().y, 45, 1e-3);
}

TEST(Transform, ActiveInHierarchyFollowsTheParents) {
    Runtime runtime;
    Object& a = runtime.createObject("A");
    Object& b = runtime.createObject("B", &a);
    a.setActive(false);
    // The object's own flag is untouched by its parent; only the combined state changes, and
    // find() goes by that one.
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
    EXPECT_EQ(runtime.find("A/B"), nullptr);
    EXPECT_EQ(runtime.findIncludingInactive("A/B"), &b);
    b.transform().setParent(nullptr);
    EXPECT_TRUE(b.activeInHierarchy());
}

// World values are kept between reads; each of these changes must show in the next read of a
// transform below it, however deep.
TEST(Transform, KeptWorldValuesFollowEveryChangeUpTheChain) {
    struct Case {
        const char* change;
        void (*apply)(Transform& top, Transform& middle);
        Vec3 expected;
    };
    const Case cases[] = {
        {"top moved",
         [](Transform& top, Transform&) {
             top.setPosition({10, 0, 0});
         },
         {11, 1, 1}},
        {"middle turned",
         [](Transform&, Transform& middle) {
             // The leaf's offset (0, 1, 1) from middle turns to (1, 1, 0), and middle itself
             // stands at (1, 0, 0).
             middle.setEulerAngles({0, 90, 0});
         },
         {2, 1, 0}},
        {"top scaled",
         [](Transform& top, Transform&) {
             top.setLocalScale({2, 2, 2});
         },
         {2, 2, 2}},
        {"middle taken out",
         [](Transform&, Transform& middle) { middle.setParent(nullptr, false); },
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Runtime runtime;
        Object& top = runtime.createObject("Top");
        Object& middle = runtime.createObject("Middle", &top);
        middle.transform().setLocalPosition({1, 0, 0});
        Object& leaf = runtime.createObject("Leaf", &middle);
        leaf.transform().setLocalPosition({0, 1, 1});
        // This read comes before the change on purpose: it leaves a kept value that the change has
        // to outdate.
        expectNear(leaf.transform().position(), {1, 1, 1});
        c.apply(top.transform(), middle.transform());
        expectNear(leaf.transform().position(), c.expected);
    }
}

// The leaf moved last, so its own stamp is the newest in the old chain and in the new one; a
// hook run by the move itself must still see the new parent's placement.
TEST(Transform, HooksRunByAReparentSeeTheNewPlacement) {
    struct Recorder : Component {
        Vec3 seen;
        void onEnable() override { seen = transform().position(); }
    };
    Runtime runtime;
    Object& hidden = runtime.createObject("Hidden");
    // Recorder must not be enabled before the move, so that the onEnable() it records from is run
    // by setParent() itself.
    hidden.setActive(false);
    Object& shown = runtime.createObject("Shown");
    shown.transform().setPosition({100, 0, 0});
    Object& leaf = runtime.createObject("Leaf", &hidden);
    auto& recorder = leaf.addComponent<Recorder>();
    leaf.transform().setLocalPosition({0, 0, 1});
    expectNear(leaf.transform().position(), {0, 0, 1});
    leaf.transform().setParent(&shown.transform(), false);
    expectNear(recorder.seen, {100, 0, 1});
}

}  // namespace
}  // namespace engine
