/*
 * Checks when trigger colliders report an entry, using a log component that writes into one vector
 * shared through the fixture. Tests place a zone, move or drop something into it, run some frames
 * and compare the vector. Only objects carrying a log add entries, so an overlap gives one or two
 * lines depending on how many of its sides have one.
 */
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::physics_test {
namespace {

// Notes "<own object>:<other object>" for every trigger entry it receives.
class EntryLog : public Component {
public:
    // Holds a reference, so logs on several objects append to the same vector in call order.
    explicit EntryLog(std::vector<std::string>& entries) : entries_(entries) {}
    void onTriggerEnter(Collider& other) override {
        entries_.push_back(object().name() + ":" + other.object().name());
    }

private:
    std::vector<std::string>& entries_;
};

class Triggers : public PhysicsScene {
protected:
    // The box spans -1 to 1 on each axis around the origin.
    Object& zone() {
        Object& zone = place("Zone", {0, 0, 0});
        zone.addComponent<BoxCollider>(Vec3{2, 2, 2}).setIsTrigger(true);
        zone.addComponent<EntryLog>(entries);
        return zone;
    }
    std::vector<std::string> entries;
};

TEST_F(Triggers, AColliderMovedByCodeEntersOnceAndAgainAfterLeaving) {
    zone();
    Object& player = place("Player", {-5, 0, 0}, 11);
    player.addComponent<CapsuleCollider>();
    player.addComponent<EntryLog>(entries);
    run(2);
    EXPECT_TRUE(entries.empty());

    player.transform().setPosition({0.5f, 0, 0});
    // The player stays inside for all five frames, yet each side logs the entry just once.
    run(5);
    EXPECT_EQ(entries, (std::vector<std::string>{"Zone:Player", "Player:Zone"}));

    player.transform().setPosition({5, 0, 0});
    run(2);
    player.transform().setPosition({0, 0, 0});
    run(2);
    // Leaving ends the overlap, so coming back logs a second pair: 2 + 2 = 4.
    EXPECT_EQ(entries.size(), 4u);
}

TEST_F(Triggers, AFallingBodyEntersOnceWhileTheGroundItOverlapsNeverDoes) {
    zone();  // its lower half is inside the ground
    ground();
    Object& ball = place("Ball", {0, 4, 0});
    ball.addComponent<SphereCollider>(0.25f);
    ball.addComponent<Rigidbody>();
    // The ball's underside reaches the zone's top after 2.75 m, about 37 frames, and the rest of
    // the run shows that staying inside adds nothing.
    run(100);
    EXPECT_EQ(entries, (std::vector<std::string>{"Zone:Ball"}));
}

TEST_F(Triggers, DisabledTriggersAndPairsOfTriggersReportNothing) {
    Object& first = zone();
    first.getComponent<BoxCollider>()->setEnabled(false);
    Object& other = place("OtherZone", {0.5f, 0, 0});
    other.addComponent<SphereCollider>().setIsTrigger(true);
    Object& crate = place("Crate", {20, 0, 0});
    crate.addComponent<BoxCollider>();
    run(3);
    // The crate starts far away so that arriving is a change that a live trigger would notice.
    crate.transform().setPosition({0, 0, 0});
    run(3);
    EXPECT_TRUE(entries.empty());
}

}  // namespace
}  // namespace engine::physics_test
