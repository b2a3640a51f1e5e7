/*
 * Checks what the physics world's ray, line and sphere queries return for shapes placed at known
 * spots, with expected distances worked out by hand from their sizes. A test builds its scene from
 * the PhysicsScene helpers, queries the world and compares names, distances or counts. Several
 * tests query once, then move, turn, re-parent or disable something and query again without
 * stepping the runtime, so the query itself has to take account of the change. Table-driven tests
 * that place a new shape for each case remove it before the next, since a leftover would be hit as
 * well.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/NamedCases.h"

namespace engine::physics_test {
namespace {

// Keeps the order and any repeats of the hits, so comparing the result with a list also checks
// nearest-first order and that no shape is reported twice.
std::vector<std::string> namesOf(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.transform->object().name());
    return names;
}

// The same for overlap results, which carry the colliders themselves. The order is whatever the
// query gave, so a test expecting several names sorts them first.
std::vector<std::string> namesOf(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) names.push_back(collider->object().name());
    return names;
}

using support::PrintTo;

class Raycast : public PhysicsScene {};

TEST_F(Raycast, HitsEveryStackedShapeNearestFirst) {
    // Created far side first, so the order cannot come from creation.
    place("Capsule", {0, 0, 9}).addComponent<CapsuleCollider>(0.5f, 2.0f);
    place("Sphere", {0, 0, 6}).addComponent<SphereCollider>(0.5f);
    box("Box", {0, 0, 3});
    Object& body = place("Body", {0, 0, 12});
    body.addComponent<Rigidbody>().setUseGravity(false);
    body.addComponent<BoxCollider>();

    std::vector<RaycastHit> hits = world().raycastAll({0, 0, 0}, {0, 0, 1}, 100);

    ASSERT_EQ(namesOf(hits), (std::vector<std::string>{"Box", "Sphere", "Capsule", "Body"}));
    // Each front face is half a metre before its centre: the 1 m boxes at 3 and 12 are met at 2.5
    // and 11.5, the sphere and the upright capsule of radius 0.5 at 5.5 and 8.5.
    float expected[] = {2.5f, 5.5f, 8.5f, 11.5f};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].distance, expected[i], 1e-3f) << hits[i].transform->object().name();
        expectNear(hits[i].point, {0, 0, expected[i]});
        // The ray runs through the centres along +z, so the surface it meets faces straight back,
        // round shapes included.
        expectNear(hits[i].normal, {0, 0, -1});
    }
    // Box has a collider but no body, so its hit carries a null rigidbody; a caller has to check
    // before using it. Body has both, and its hit names each.
    EXPECT_EQ(hits[0].rigidbody, nullptr);
    EXPECT_EQ(hits[3].rigidbody, body.getComponent<Rigidbody>());
    EXPECT_EQ(hits[3].collider, body.getComponent<BoxCollider>());
}

// The full list from raycastAll serves as the reference: for each set of names to see through,
// raycastPast must return the nearest entry not in that set.
TEST_F(Raycast, PastWhatItSeesThroughFindsTheSameHitAsTheFirstOfAll) {
    place("Capsule", {0, 0, 9}).addComponent<CapsuleCollider>(0.5f, 2.0f);
    place("Sphere", {0, 0, 6}).addComponent<SphereCollider>(0.5f);
    box("Box", {0, 0, 3});
    const std::vector<RaycastHit> all = world().raycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(namesOf(all), (std::vector<std::string>{"Box", "Sphere", "Capsule"}));
    struct Case {
        std::vector<std::string> seenThrough;
        std::optional<std::size_t> expected;  // index into `all`
    };
    // Seeing through Sphere alone still gives index 0, because Box stands nearer and stops the
    // ray. Seeing through all three leaves nothing to hit, so the result is empty.
    const Case cases[] = {{{}, 0},
                          {{"Box"}, 1},
                          {{"Box", "Sphere"}, 2},
                          {{"Sphere"}, 0},
                          {{"Box", "Sphere", "Capsule"}, std::nullopt}};
    for (const Case& c : cases) {
        // The callback answers true for a collider the ray should pass through and false for one
        // that stops it.
        const auto hit = world().raycastPast({0, 0, 0}, {0, 0, 1}, 100, [&](const Collider& seen) {
            return std::count(c.seenThrough.begin(), c.seenThrough.end(), seen.object().name()) > 0;
        });
        // Asserted before anything is dereferenced: past this line the hit and the expected index
        // are either both there or both empty, and the empty case is skipped below.
        ASSERT_EQ(hit.has_value(), c.expected.has_value()) << c.seenThrough.size();
        if (!hit) continue;
        const RaycastHit& first = all[*c.expected];
        EXPECT_EQ(hit->collider, first.collider);
        // Compared exactly, without a tolerance: the same ray against the same shape has to give
        // the same numbers whichever query asked.
        EXPECT_EQ(hit->distance, first.distance);
        EXPECT_EQ(hit->normal, first.normal);
    }
}

// Rays just inside and just outside a capsule's side and cap, upright and lying down, with its
// centre off its object: the hit is the shape's, however the cast narrows its candidates.
TEST_F(Raycast, GrazingACapsuleHitsExactlyWhereItsShapeIs) {
    struct Case {
        const char* name;
        Vec3 rotation;  // of the capsule's object, Euler degrees
        Vec3 from;      // the ray runs along +z from here
        bool hits;
    };
    // Radius 0.5, height 3 (caps from 1 to 1.5 out), centre 1 up its own axis from (0, 10, 0).
    const Case cases[] = {
        {"side inside", {0, 0, 0}, {0.49f, 11, -5}, true},
        {"side outside", {0, 0, 0}, {0.52f, 11, -5}, false},
        {"side far outside", {0, 0, 0}, {2, 11, -5}, false},
        {"cap inside", {0, 0, 0}, {0, 12.45f, -5}, true},
        {"cap outside", {0, 0, 0}, {0, 12.55f, -5}, false},
        {"cap corner outside", {0, 0, 0}, {0.4f, 12.4f, -5}, false},
        {"lying, side inside", {0, 0, 90}, {-1, 10.49f, -5}, true},
        {"lying, side outside", {0, 0, 90}, {-1, 10.52f, -5}, false},
        {"lying, cap inside", {0, 0, 90}, {-2.45f, 10, -5}, true},
        {"lying, cap outside", {0, 0, 90}, {-2.55f, 10, -5}, false},
    };
    // The upper cap is centred at y = 12, so the "cap corner" ray at (0.4, 12.4) passes 0.57 from
    // that centre, outside the 0.5 radius, yet inside a box drawn around the capsule. It would
    // count as a hit if only bounds were tested.
    for (const Case& c : cases) {
        Object& holder = place("Capsule", {0, 10, 0});
        // A turn of 90 degrees about z takes the capsule's up axis to -x: its centre comes to (-1,
        // 10, 0) and its ends to x = -2.5 and x = 0.5, which is where the lying cases aim.
        holder.transform().setEulerAngles(c.rotation);
        holder.addComponent<CapsuleCollider>(0.5f, 3.0f, Vec3{0, 1, 0});
        EXPECT_EQ(world().raycast(c.from, {0, 0, 1}, 10).has_value(), c.hits) << c.name;
        // The nearest-hit and all-hits queries are both asked, so neither can disagree with the
        // shape at its edge.
        EXPECT_EQ(world().raycastAll(c.from, {0, 0, 1}, 10).size(), c.hits ? 1u : 0u) << c.name;
        // Every case places its capsule at the same spot. Destroying this one and stepping keeps
        // it from being hit in the next case, where it would turn an expected miss into a hit.
        runtime.destroy(holder);
        runtime.step(0.02f);
    }
}

// A capsule turned about its own axis is not pushed again: the rays must still find it where
// it stands, and one turned any other way (or centred off its axis) where it has gone.
TEST_F(Raycast, ATurnedCapsuleIsFoundWhereItsShapeIs) {
    struct Case {
        const char* name;
        Vec3 center;
        Vec3 turn;  // euler degrees, applied after the capsule joined physics
        Vec3 from;
        bool hits;
    };
    // Tipped over, the capsule lies along x around y = 10, so a ray at 12.4 no longer meets it.
    // With its centre 1 m off along x, half a turn about y carries the shape from x = 1 to x = -1
    // though its axis still points up.
    const Case cases[] = {
        {"turned about its axis, top", {0, 1, 0}, {0, 70, 0}, {0, 12.4f, -5}, true},
        {"turned about its axis, beside", {0, 1, 0}, {0, 70, 0}, {0.6f, 11, -5}, false},
        {"tipped over, where its top was", {0, 1, 0}, {0, 0, 90}, {0, 12.4f, -5}, false},
        {"tipped over, its side", {0, 1, 0}, {0, 0, 90}, {-2, 10, -5}, true},
        {"off its axis, turned, where it was", {1, 0, 0}, {0, 180, 0}, {1, 10, -5}, false},
        {"off its axis, turned, where it went", {1, 0, 0}, {0, 180, 0}, {-1, 10, -5}, true},
    };
    for (const Case& c : cases) {
        Object& holder = place("Capsule", {0, 10, 0});
        holder.addComponent<CapsuleCollider>(0.5f, 3.0f, c.center);
        // Aims at the capsule's centre before the turn. This makes sure it is already in physics
        // in its first pose, so the turn below is a change to a known shape and not part of its
        // first placement.
        ASSERT_TRUE(world().raycast({c.center.x, 10 + c.center.y, -5}, {0, 0, 1}, 10)) << c.name;
        // No step follows the turn; the next raycast has to see it by itself.
        holder.transform().setEulerAngles(c.turn);
        EXPECT_EQ(world().raycast(c.from, {0, 0, 1}, 10).has_value(), c.hits) << c.name;
        runtime.destroy(holder);
        runtime.step(0.02f);
    }
}

TEST_F(Raycast, MaxDistanceAndDirectionLimitTheRay) {
    box("Near", {0, 0, 3});
    box("Far", {0, 0, 30});
    // The direction has length 5 and the limit is 10 m. Far's face is at 29.5, so it would be
    // reached if the limit were multiplied by the direction's length (50 m); only Near may come
    // back.
    EXPECT_EQ(namesOf(world().raycastAll({0, 0, 0}, {0, 0, 5}, 10)),
              (std::vector<std::string>{"Near"}));
    EXPECT_TRUE(world().raycastAll({0, 0, 0}, {0, 0, -1}).empty());
    // A zero direction gives no ray at all: the result is empty, not an error.
    EXPECT_TRUE(world().raycastAll({0, 0, 0}, Vec3::zero()).empty());
    // With no distance given the ray must reach at least the 29.5 m to Far.
    EXPECT_EQ(namesOf(world().raycastAll({0, 0, 0}, {0, 0, 1})),
              (std::vector<std::string>{"Near", "Far"}));
}

TEST_F(Raycast, MasksDisabledCollidersAndInactiveObjectsAreSkipped) {
    BoxCollider& disabled = box("Disabled", {0, 0, 2});
    box("OnLayer11", {0, 0, 4}, Vec3::one(), 11);
    box("IgnoreRaycast", {0, 0, 6}, Vec3::one(), LayerMask::kIgnoreRaycastLayer);
    Object& inactive = box("Inactive", {0, 0, 8}).object();
    box("OnLayer20", {0, 0, 10}, Vec3::one(), 20);
    disabled.setEnabled(false);
    inactive.setActive(false);

    struct Case {
        LayerMask mask;
        std::vector<std::string> expected;
    };
    // The default mask leaves out the ignore-raycast layer, but a mask made by inverting another
    // does not: everything except layer 11 still hits IgnoreRaycast. Disabled and Inactive are
    // absent from every row, even under the full mask.
    const Case cases[] = {
        {LayerMask::defaultRaycastLayers(), {"OnLayer11", "OnLayer20"}},
        {LayerMask::everything(), {"OnLayer11", "IgnoreRaycast", "OnLayer20"}},
        {LayerMask::of({20}), {"OnLayer20"}},
        {~LayerMask::of({11}), {"IgnoreRaycast", "OnLayer20"}},
        {LayerMask::nothing(), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(namesOf(world().raycastAll({0, 0, 0}, {0, 0, 1}, 100, c.mask)), c.expected)
            << "mask " << c.mask.bits;
    }

    // Switching both back on must return them to queries. They are on layer 0, so that mask picks
    // out just these two.
    disabled.setEnabled(true);
    inactive.setActive(true);
    EXPECT_EQ(namesOf(world().raycastAll({0, 0, 0}, {0, 0, 1}, 100, LayerMask::of({0}))),
              (std::vector<std::string>{"Disabled", "Inactive"}));
}

TEST_F(Raycast, TriggersAreHitUnlessExcluded) {
    box("Zone", {0, 0, 2}).setIsTrigger(true);
    box("Wall", {0, 0, 5});
    // Triggers count as hits unless the last argument says otherwise, so a caller looking for
    // solid walls has to pass false.
    EXPECT_EQ(namesOf(world().raycastAll({0, 0, 0}, {0, 0, 1}, 10)),
              (std::vector<std::string>{"Zone", "Wall"}));
    EXPECT_EQ(namesOf(world().raycastAll({0, 0, 0}, {0, 0, 1}, 10,
                                         LayerMask::defaultRaycastLayers(), false)),
              (std::vector<std::string>{"Wall"}));
    // With triggers excluded, the nearest-hit query must carry on to the wall behind the zone
    // instead of stopping there with nothing.
    EXPECT_EQ(world()
                  .raycast({0, 0, 0}, {0, 0, 1}, 10, LayerMask::everything(), false)
                  ->transform->object()
                  .name(),
              "Wall");
}

TEST_F(Raycast, SeesObjectsMovedSinceTheLastQuery) {
    BoxCollider& mover = box("Mover", {0, 0, 5});
    // A query before any change, so the ones below must notice changes to a collider that physics
    // already holds.
    ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, 10));
    mover.transform().setPosition({20, 0, 5});
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, 10));
    // Centred at x = 20 and 50 m wide, the box now spans x from -5 to 45 and crosses the ray
    // again, with its face at 4.5 as before.
    mover.setSize({50, 1, 1});
    EXPECT_NEAR(world().raycast({0, 0, 0}, {0, 0, 1}, 10)->distance, 4.5f, 1e-3f);
    // Four times as deep about z = 5, the box starts at 5 - 2 = 3.
    mover.transform().setLocalScale({1, 1, 4});
    EXPECT_NEAR(world().raycast({0, 0, 0}, {0, 0, 1}, 10)->distance, 3.0f, 1e-3f);
}

// Only colliders whose placement changed are pushed again, and a collider moves with its parent.
TEST_F(Raycast, SeesCollidersMovedThroughTheirParents) {
    Object& holder = runtime.createObject("Holder");
    BoxCollider& carried = box("Carried", {0, 0, 5});
    carried.transform().setParent(&holder.transform());
    box("Other", {30, 0, 5});
    ASSERT_EQ(namesOf(world().raycastAll({0, 0, 0}, {0, 0, 1}, 10)),
              std::vector<std::string>{"Carried"});
    // Moves only the parent. The box goes along to (30, 0, 5), the very place where Other stands,
    // so the ray from x = 30 meets two colliders.
    holder.transform().setPosition({30, 0, 0});
    EXPECT_TRUE(world().raycastAll({0, 0, 0}, {0, 0, 1}, 10).empty());
    EXPECT_EQ(world().raycastAll({30, 0, 0}, {0, 0, 1}, 10).size(), 2u);
    // A quarter turn about y swings the box from 5 m ahead of the holder along z to 5 m along x,
    // at (35, 0, 0). Other stays at z = 5, off the new ray.
    holder.transform().setEulerAngles({0, 90, 0});
    EXPECT_EQ(namesOf(world().raycastAll({30, 0, 0}, {1, 0, 0}, 10)),
              std::vector<std::string>{"Carried"});
}

// A box carried two levels down, and another root to re-parent it to; each case changes the
// hierarchy the way the game might and checks where a query finds the box afterwards.
struct CarriedBox {
    Object& grand;
    Object& holder;
    BoxCollider& box;
    Object& other;  // at (30, 0, 0)
};

// Moves its object and destroys it in the same update, after physics took the frame's moves.
class MoveAndVanish : public Component {
public:
    // The move has to come before the destroy: it leaves the colliders below this object with a
    // change still to be taken in when they go.
    void update() override {
        transform().setPosition({30, 0, 0});
        runtime().destroy(object());
    }
};

// One row of the parameterised test. The change is a plain function pointer, so its lambda can
// capture nothing and gets the runtime, the world and the scene as arguments. An empty distance
// means the ray must miss.
struct HierarchyChange {
    const char* name;
    void (*change)(Runtime&, PhysicsWorld&, CarriedBox&);
    std::optional<float> nearAhead;  // first hit of the ray from the origin along +z
    std::optional<float> farAhead;   // the same from (30, 0, 0)
};

class CarriedCollider : public PhysicsScene,
                        public ::testing::WithParamInterface<HierarchyChange> {};

// Builds Grand, Holder and Carried as a chain with its parents at the origin, queries once,
// applies the case's change and then casts one ray from x = 0 and one from x = 30. Checking both
// places shows that the box is at its new spot and also gone from the old one.
TEST_P(CarriedCollider, IsFoundWhereItsHierarchyPutsIt) {
    Object& grand = runtime.createObject("Grand");
    Object& holder = runtime.createObject("Holder", &grand);
    BoxCollider& carried = box("Carried", {0, 0, 5});
    carried.transform().setParent(&holder.transform());
    CarriedBox scene{grand, holder, carried, place("Other", {30, 0, 0})};
    // Puts the box through a query in its first place, so the change acts on a collider physics
    // has already seen.
    ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, 20));

    GetParam().change(runtime, world(), scene);

    auto firstHit = [&](Vec3 origin) -> std::optional<float> {
        auto hit = world().raycast(origin, {0, 0, 1}, 20);
        return hit ? std::optional<float>(hit->distance) : std::nullopt;
    };
    auto near = firstHit({0, 0, 0});
    auto far = firstHit({30, 0, 0});
    // Presence is asserted for both rays first, so the distance checks below never read an empty
    // expected value.
    ASSERT_EQ(near.has_value(), GetParam().nearAhead.has_value());
    ASSERT_EQ(far.has_value(), GetParam().farAhead.has_value());
    if (near) {
        EXPECT_NEAR(*near, *GetParam().nearAhead, 1e-3f);
    }
    if (far) {
        EXPECT_NEAR(*far, *GetParam().farAhead, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Raycast, CarriedCollider,
    ::testing::Values(HierarchyChange{"GrandparentMoves",
                                      [](Runtime&, PhysicsWorld&, CarriedBox& s) {
                                          // Two levels up, the move still carries the box to (30,
                                          // 0, 5), whose face is 4.5 m ahead of the far ray.
                                          s.grand.transform().setPosition({30, 0, 0});
                                      },
                                      std::nullopt, 4.5f},
                      HierarchyChange{"GrandparentScales",
                                      [](Runtime&, PhysicsWorld&, CarriedBox& s) {
                                          // Doubling z about the origin moves the box's centre
                                          // from 5 to 10 and its depth from 1 to 2, so its face is
                                          // at 10 - 1 = 9.
                                          s.grand.transform().setLocalScale({1, 1, 2});
                                      },
                                      9.0f, std::nullopt},
                      HierarchyChange{"NewParentMovesAfterReparenting",
                                      [](Runtime&, PhysicsWorld& world, CarriedBox& s) {
                                          // Re-parenting keeps the box where it stands in the
                                          // world, 30 m to the side of Other. When Other then goes
                                          // from x = 30 to 60, the box goes from x = 0 to 30.
                                          s.box.transform().setParent(&s.other.transform());
                                          // Brings physics up to date between the two changes, so
                                          // the move that follows has to reach the box through its
                                          // new parent alone.
                                          world.syncTransforms();
                                          s.other.transform().setPosition({60, 0, 0});
                                      },
                                      std::nullopt, 4.5f},
                      HierarchyChange{"OldParentMovesAfterReparenting",
                                      [](Runtime&, PhysicsWorld& world, CarriedBox& s) {
                                          s.box.transform().setParent(&s.other.transform());
                                          world.syncTransforms();
                                          // Holder no longer carries the box, so moving it must
                                          // leave the box at x = 0, still met at 4.5.
                                          s.holder.transform().setPosition({30, 0, 0});
                                      },
                                      4.5f, std::nullopt},
                      HierarchyChange{"ParentMovesAfterTheColliderRejoined",
                                      [](Runtime&, PhysicsWorld& world, CarriedBox& s) {
                                          // The box moves while it is out of physics and must
                                          // rejoin at its new place, z = 8. The holder's later
                                          // move must then still reach it, giving 8 - 0.5 = 7.5 on
                                          // the far ray.
                                          s.box.setEnabled(false);
                                          s.box.transform().setLocalPosition({0, 0, 8});
                                          s.box.setEnabled(true);
                                          world.syncTransforms();
                                          s.holder.transform().setPosition({30, 0, 0});
                                      },
                                      std::nullopt, 7.5f},
                      HierarchyChange{"MovedParentDestroyedBeforeTheNextQuery",
                                      [](Runtime& runtime, PhysicsWorld&, CarriedBox& s) {
                                          // The box is a child of the holder and goes with it, so
                                          // neither ray may find it, at the old place or at the
                                          // one it was moved to just before.
                                          s.holder.addComponent<MoveAndVanish>();
                                          runtime.step(kFrame);
                                          runtime.step(kFrame);
                                      },
                                      std::nullopt, std::nullopt}),
    support::CaseName());

TEST_F(Raycast, HitsAMeshGroundOncePerCollider) {
    // Two triangles forming a 20 m square at y = 0.
    std::vector<Vec3> corners{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // The two triangles share the diagonal through the origin, and the ray comes down exactly on
    // it. Both touch the ray there, yet the collider must be reported once. The index order makes
    // both faces point up, which the normal check relies on.
    place("Floor", {0, 0, 0})
        .addComponent<MeshCollider>(corners, std::vector<int>{0, 2, 1, 0, 3, 2});
    std::vector<RaycastHit> hits = world().raycastAll({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 5, 1e-3f);
    expectNear(hits[0].normal, {0, 1, 0});
}

class Linecast : public PhysicsScene {};

TEST_F(Linecast, IsBlockedOnlyByTheObstructionLayers) {
    const int kObstruction = 9;
    box("Crate", {0, 0, 3}, Vec3::one(), 0);
    box("Target", {0, 0, 8});
    LayerMask obstruction = LayerMask::of({kObstruction});

    // Crate stands on the segment but on layer 0, outside the mask; Target's face at 7.5 lies
    // beyond the segment's end at 7. Neither blocks the line.
    EXPECT_FALSE(world().linecast({0, 0, 0}, {0, 0, 7}, obstruction));
    Object& wall = box("Wall", {0, 0, 5}, Vec3::one(), kObstruction).object();
    std::optional<RaycastHit> blocked = world().linecast({0, 0, 0}, {0, 0, 7}, obstruction);
    ASSERT_TRUE(blocked);
    EXPECT_EQ(&blocked->transform->object(), &wall);
    EXPECT_NEAR(blocked->distance, 4.5f, 1e-3f);
    // The wall lies beyond a segment that ends in front of it.
    EXPECT_FALSE(world().linecast({0, 0, 0}, {0, 0, 4}, obstruction));
    // Veil is on the obstruction layer and nearer than the wall, so only its being a trigger can
    // let the line through to Wall.
    Object& veil = box("Veil", {0, 0, 1}, Vec3::one(), kObstruction).object();
    veil.getComponent<BoxCollider>()->setIsTrigger(true);
    EXPECT_EQ(&world().linecast({0, 0, 0}, {0, 0, 7}, obstruction, false)->transform->object(),
              &wall);
}

// The line starts at the centre of a 2 m box and leaves through its face at z = 1 without a hit,
// so an object can cast from within its own collider and not block itself.
TEST_F(Linecast, FromInsideAColliderDoesNotHitIt) {
    box("Self", {0, 0, 0}, {2, 2, 2});
    EXPECT_FALSE(world().linecast({0, 0, 0}, {0, 0, 5}, LayerMask::everything()));
}

class OverlapSphere : public PhysicsScene {};

TEST_F(OverlapSphere, ReturnsTouchingCollidersFilteredByMaskAndTriggers) {
    box("Inside", {0, 0, 0});
    box("Touching", {3.2f, 0, 0});  // its near face is at 2.7 m
    // Its nearest face is at 3.5 m, just past the 3 m radius.
    box("Outside", {4, 0, 0});
    place("Enemy", {0, 0, -2.5f}, 24).addComponent<SphereCollider>(0.5f);
    place("Zone", {0, 2, 0}).addComponent<SphereCollider>(1.0f).setIsTrigger(true);
    box("Off", {1, 0, 0}).setEnabled(false);

    // The order of overlap results is not part of what is checked, so the names are sorted before
    // they are compared.
    auto sorted = [](std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(sorted(namesOf(world().overlapSphere({0, 0, 0}, 3))),
              (std::vector<std::string>{"Enemy", "Inside", "Touching", "Zone"}));
    EXPECT_EQ(sorted(namesOf(world().overlapSphere({0, 0, 0}, 3, LayerMask::everything(), false))),
              (std::vector<std::string>{"Enemy", "Inside", "Touching"}));
    EXPECT_EQ(namesOf(world().overlapSphere({0, 0, 0}, 3, LayerMask::of({24}))),
              (std::vector<std::string>{"Enemy"}));
}

// Turned shapes are touched where they are: a box turned 45 degrees reaches farther along x, a
// lying capsule (centred off its object) along its own axis.
TEST_F(OverlapSphere, TouchesTurnedShapesWhereTheyAre) {
    struct Case {
        const char* name;
        Vec3 center;
        float radius;
        bool touches;
    };
    // Turned 45 degrees, the 2 m box reaches the square root of 2, about 1.41, along x, which
    // leaves a gap of 0.59 to a sphere at x = 2: a radius of 0.55 falls short and 0.65 touches.
    // Unturned the gap would be 1 and both would miss.
    Object& crate = place("Crate", {0, 0, 0});
    crate.transform().setEulerAngles({0, 45, 0});
    crate.addComponent<BoxCollider>(Vec3{2, 2, 2});
    Object& lying = place("Lying", {0, 10, 0});
    lying.transform().setEulerAngles({0, 0, 90});
    // Lies along x from -2.5 to 0.5 at y = 10. The side and end cases both start 0.5 m from its
    // surface, so 0.45 misses and 0.55 touches. At 10 m above the crate, it is never touched by
    // the same sphere.
    lying.addComponent<CapsuleCollider>(0.5f, 3.0f, Vec3{0, 1, 0});
    const Case cases[] = {
        {"box corner, short", {2, 0, 0}, 0.55f, false},
        {"box corner, reached", {2, 0, 0}, 0.65f, true},
        {"capsule side, short", {-1, 10, 1}, 0.45f, false},
        {"capsule side, reached", {-1, 10, 1}, 0.55f, true},
        {"capsule end, short", {-3, 10, 0}, 0.45f, false},
        {"capsule end, reached", {-3, 10, 0}, 0.55f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(world().overlapSphere(c.center, c.radius).size(), c.touches ? 1u : 0u) << c.name;
    }
}

TEST_F(OverlapSphere, TestsMeshesAgainstTheirTrianglesNotTheirBounds) {
    std::vector<Vec3> corners{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    place("Ramp", {0, 0, 0}).addComponent<MeshCollider>(corners, std::vector<int>{0, 1, 2});
    // The sphere's centre is half a metre off the triangle's plane and over its inside, so a
    // radius of 1 reaches it.
    EXPECT_EQ(world().overlapSphere({2, 2, 0.5f}, 1).size(), 1u);
    // The slanted edge runs along x + y = 10, about 4.2 m from (8, 8), far beyond the radius.
    EXPECT_TRUE(world().overlapSphere({8, 8, 0}, 1).empty());  // inside the bounds only
}

TEST_F(OverlapSphere, ReportsEachPartOfABodyOnce) {
    Object& crate = place("Crate", {0, 0, 0});
    crate.addComponent<Rigidbody>().setUseGravity(false);
    // The two boxes span x from -1.1 to -0.1 and from 0.1 to 1.1, both within the 2 m sphere.
    // Sharing one body must neither merge them into one result nor list either of them twice.
    crate.addComponent<BoxCollider>(Vec3::one(), Vec3{-0.6f, 0, 0});
    crate.addComponent<BoxCollider>(Vec3::one(), Vec3{0.6f, 0, 0});
    std::vector<Collider*> found = world().overlapSphere({0, 0, 0}, 2);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0], found[1]);
    EXPECT_EQ(found[0]->attachedRigidbody(), crate.getComponent<Rigidbody>());
}

}  // namespace
}  // namespace engine::physics_test
