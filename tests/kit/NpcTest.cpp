/*
 * Sets an NPC ten units in front of the player and checks how it picks a target and orders shots.
 * The fixture puts a counter on the NPC's own object, so the orders can be read as a number after
 * some frames, fifty of which make a second. A target comes either from huntPlayer, set before the
 * frames run, or from a direct onHit call.
 */
#include "engine/core/Methods.h"
#include "kit/NPC.h"
#include "kit/PhysicsLayers.h"
#include "tests/kit/KitScene.h"

namespace kit_test {
namespace {

// Stands in for the game's NPC fire component: counts the fire orders it receives.
class FireCounter : public engine::Component {
public:
    int orders = 0;
    void Fire() { ++orders; }
    // Adds Fire by name to the base table, since the NPC is handed no pointer to this counter. The
    // table is static: built on the first call, then shared by all instances.
    const engine::Methods& methods() const override {
        static const engine::Methods table(Component::methods(),
                                           {engine::method("Fire", &FireCounter::Fire)});
        return table;
    }
};

class NpcTest : public KitScene {
protected:
    NpcTest() {
        engine::Object& body = runtime.createObject("Guard");
        body.setLayer(kit::layers::kCharacters);
        body.transform().setPosition({0, 0, 10});
        npc = &body.addComponent<kit::NPC>();
        npc->playerObj = rig.player;
        fire = &body.addComponent<FireCounter>();
    }
    kit::NPC* npc = nullptr;
    FireCounter* fire = nullptr;
};

TEST_F(NpcTest, AHunterTurnsToThePlayerAndOrdersShotsWhileItSeesIt) {
    npc->huntPlayer = true;
    run(50);
    EXPECT_TRUE(npc->seesTarget);
    EXPECT_NEAR(npc->transform().forward().z, -1, 1e-3f);
    // The player's transform sits at eye height, so y near 0 means the ground below it is
    // recorded.
    EXPECT_NEAR(npc->lastVisibleTargetPosition.y, 0, 1e-3f);
    EXPECT_NEAR(npc->lastVisibleTargetPosition.z, 0, 1e-3f);
    EXPECT_EQ(fire->orders, 1);
    run(50);
    EXPECT_EQ(fire->orders, 2);
}

TEST_F(NpcTest, AWallHidesThePlayerAndStopsTheOrders) {
    npc->huntPlayer = true;
    // Spans y 0 to 3 halfway between the two, for as many frames as gave two orders in the open.
    box("Wall", {0, 1.5f, 5}, {10, 3, 0.5f});
    run(100);
    EXPECT_FALSE(npc->seesTarget);
    EXPECT_EQ(fire->orders, 0);
}

TEST_F(NpcTest, ACalmNpcFightsBackOnceHurtByThePlayer) {
    run(10);
    EXPECT_FALSE(npc->target);
    // The last argument decides too: 0.8 leaves the NPC calm, while 0.5 provokes it below.
    npc->onHit(rig.player, true, false, 0.8f);
    EXPECT_FALSE(npc->damaged);
    npc->onHit(rig.player, true, true, 0.5f);  // blasts do not count
    EXPECT_FALSE(npc->damaged);
    npc->onHit(rig.player, true, false, 0.5f);
    EXPECT_TRUE(npc->damaged);
    EXPECT_TRUE(npc->attackedByPlayer);
    EXPECT_EQ(npc->target.get(), rig.player);
    run(60);
    EXPECT_GE(fire->orders, 1);
}

TEST_F(NpcTest, OnlyANpcOfAnotherFactionBecomesTheTarget) {
    engine::Object& other = runtime.createObject("Other");
    other.transform().setPosition({5, 0, 10});
    auto& rival = other.addComponent<kit::NPC>();
    rival.faction = npc->faction;
    // Equal factions must leave the target empty, so the second hit starts from none.
    npc->onHit(&other, false, false, 0.1f);
    EXPECT_FALSE(npc->target);
    rival.faction = npc->faction + 1;
    npc->onHit(&other, false, false, 0.1f);
    EXPECT_EQ(npc->target.get(), &other);
    EXPECT_EQ(npc->targetNPC.get(), &rival);
}

}  // namespace
}  // namespace kit_test
