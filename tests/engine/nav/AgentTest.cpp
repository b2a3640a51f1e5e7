/*
 * Drives navigation agents over a flat 30 m ground and checks how they walk, stop, turn, avoid
 * things and join or leave the crowd. A test usually places its agents first, then calls
 * rebuild(), which makes the mesh and puts them on it; only after that can setDestination() give
 * them a path. Frames are then stepped at a fixed length, and the outcome is read from the agent's
 * remaining distance, velocity and object position. Tests that loop over several cases destroy
 * their agents and step one more frame before the next round.
 */
#include <algorithm>
#include <vector>

#include "engine/nav/NavCrowd.h"
#include "tests/engine/nav/NavTestScene.h"

namespace engine::nav_test {
namespace {

// The ground's top is at y = 0 and it reaches from -15 to 15 on x and z; agents and obstacles are
// added by the tests, which then have to rebuild the mesh themselves.
class Agents : public NavScene {
protected:
    void SetUp() override { ground({0, 0, 0}, {30, 0.2f, 30}); }
};

TEST_F(Agents, ReachDestinationWithRemainingDistanceFallingToZero) {
    NavMeshAgent& walker = agent({0, 0, -10});
    world().rebuild();
    ASSERT_TRUE(walker.isOnNavMesh());

    ASSERT_TRUE(walker.setDestination({0, 0, 10}));
    EXPECT_TRUE(walker.hasPath());
    EXPECT_FALSE(walker.pathPending());
    // On open ground the path is the straight line from z = -10 to z = 10. The tolerances leave
    // room for the mesh being built from cells.
    EXPECT_NEAR(walker.remainingDistance(), 20, 0.3f);
    EXPECT_NEAR(distance(walker.destination(), {0, 0, 10}), 0, 0.3f);
    std::vector<Vec3> corners = walker.pathCorners();
    ASSERT_GE(corners.size(), 2u);
    EXPECT_NEAR(distance(corners.front(), {0, 0, -10}), 0, 0.3f);
    EXPECT_NEAR(distance(corners.back(), {0, 0, 10}), 0, 0.3f);

    float last = walker.remainingDistance();
    bool falling = true;
    // The condition is asked once before each frame, so the lambda also watches that the distance
    // does not rise from one frame to the next. A single rise keeps `falling` false for the rest
    // of the walk.
    bool arrived = runUntil(
        [&] {
            float now = walker.remainingDistance();
            falling = falling && now <= last + 1e-3f;
            last = now;
            return now == 0;
        },
        15);
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(falling);
    EXPECT_LT(distance(walker.transform().position(), {0, 0, 10}), 0.1f);
    // Arrival is judged by distance, so the agent gets half a second to lose what speed it still
    // has.
    run(0.5f);
    EXPECT_LT(walker.velocity().length(), 0.05f);
}

TEST_F(Agents, NeverExceedTheirSpeed) {
    for (float speed : {1.0f, 2.0f, 5.0f}) {
        SCOPED_TRACE(speed);
        NavMeshAgent& walker = agent({-12, 0, 0});
        world().rebuild();
        walker.setSpeed(speed);
        // Such a high acceleration brings the agent to its speed almost at once, so the way
        // covered can be compared with speed times time.
        walker.setAcceleration(1000);
        ASSERT_TRUE(walker.setDestination({12, 0, 0}));
        float fastest = 0;
        for (int frame = 0; frame < 120; ++frame) {
            runtime.step(kFrame);
            fastest = std::max(fastest, walker.velocity().length());
        }
        EXPECT_LE(fastest, speed * 1.001f);
        // 120 frames are 2 s, so at speed 5 the agent covers about 10 m, with 0.3 m allowed. The
        // goal is 24 m away, so even the fastest agent is still walking when measured.
        EXPECT_NEAR(walker.transform().position().x + 12, speed * 2, 0.05f * speed + 0.05f);
        runtime.destroy(walker.object());
        runtime.step(kFrame);
    }
}

TEST_F(Agents, StopHaltsOnThePathAndResumeWalksOn) {
    NavMeshAgent& walker = agent({0, 0, -10});
    world().rebuild();
    ASSERT_TRUE(walker.setDestination({0, 0, 10}));
    run(1);
    walker.stop();
    EXPECT_TRUE(walker.isStopped());
    // This second lets the agent slow down; only the place it has reached after that is taken as
    // where it halted.
    run(1);
    Vec3 halted = walker.transform().position();
    float remaining = walker.remainingDistance();
    run(1);
    EXPECT_LT(distance(walker.transform().position(), halted), 1e-3f);
    EXPECT_LT(walker.velocity().length(), 1e-3f);
    // Stopping keeps the path and its remaining length, which is what lets resume() walk on
    // without a new destination.
    EXPECT_TRUE(walker.hasPath());
    EXPECT_NEAR(walker.remainingDistance(), remaining, 1e-3f);
    EXPECT_GT(remaining, 5);

    walker.resume();
    EXPECT_TRUE(runUntil([&] { return walker.remainingDistance() == 0; }, 15));
    EXPECT_LT(distance(walker.transform().position(), {0, 0, 10}), 0.1f);
}

TEST_F(Agents, HaltAtTheStoppingDistance) {
    NavMeshAgent& walker = agent({0, 0, -10});
    world().rebuild();
    walker.setStoppingDistance(3);
    ASSERT_TRUE(walker.setDestination({0, 0, 10}));
    // A fixed time is used because the remaining distance settles near 3 and does not reach the 0
    // that arrival is usually judged by.
    run(12);
    EXPECT_NEAR(walker.remainingDistance(), 3, 0.15f);
    EXPECT_LT(walker.velocity().length(), 1e-3f);
    EXPECT_TRUE(walker.hasPath());
}

TEST_F(Agents, WalkAroundObstaclesHoweverLow) {
    for (float height : {2.0f, 0.2f}) {
        SCOPED_TRACE(height);
        // The wall covers x from -5 to 5 and z from -0.5 to 0.5, right across the straight way.
        Object& wall = obstacle({0, 0, 0}, {10, height, 1});
        NavMeshAgent& walker = agent({0, 0, -8});
        world().rebuild();
        ASSERT_TRUE(walker.setDestination({0, 0, 8}));
        // Around the end of the wall is longer than straight through it.
        EXPECT_GT(walker.remainingDistance(), 19);
        bool enteredWall = false;
        bool arrived = runUntil(
            [&] {
                Vec3 p = walker.transform().position();
                // The tested box is the wall grown by 0.4 m on each side, so this also catches an
                // agent whose centre comes too close without entering.
                enteredWall = enteredWall || (std::abs(p.x) < 5.4f && std::abs(p.z) < 0.9f);
                return walker.remainingDistance() == 0;
            },
            20);
        EXPECT_TRUE(arrived);
        EXPECT_FALSE(enteredWall);
        runtime.destroy(wall);
        runtime.destroy(walker.object());
        runtime.step(kFrame);
    }
}

// An agent that stands still costs the crowd almost nothing, but it still stands in the way:
// one walking at it goes round and does not push it aside.
TEST_F(Agents, AgentStandingStillBlocksAndIsWalkedAround) {
    for (bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped on its path" : "without a path");
        NavMeshAgent& standing = agent({0, 0, 0}, "Standing");
        NavMeshAgent& walker = agent({0, 0, -6}, "Walker");
        world().rebuild();
        if (stopped) {
            ASSERT_TRUE(standing.setDestination({0, 0, 8}));
            standing.stop();
        }
        // Read after the rebuild, because placing an agent on the mesh may move its object. The
        // comparison at the end is exact, so a push of any size fails.
        const Vec3 stands = standing.transform().position();
        ASSERT_TRUE(walker.setDestination({0, 0, 6}));
        // Starts far above any distance in the scene, so that the first frame's value replaces it.
        float closest = 1e9f;
        const bool arrived = runUntil(
            [&] {
                closest = std::min(closest, flatDistance(walker.transform().position(), stands));
                return flatDistance(walker.transform().position(), {0, 0, 6}) < 0.3f;
            },
            15);
        EXPECT_TRUE(arrived);
        EXPECT_GT(closest, 0.8f);
        EXPECT_EQ(standing.transform().position(), stands);
        runtime.destroy(standing.object());
        runtime.destroy(walker.object());
        runtime.step(kFrame);
    }
}

// An agent that has stood still for a while is left out of the crowd's steering until it is
// asked to move again; each way of asking must get it walking.
TEST_F(Agents, AnAgentStandingForAWhileWalksAgainWhenAsked) {
    // `stand` brings the agent into one way of standing still and `walk` is the one call that has
    // to end it. Both are plain function pointers, so the lambdas cannot capture and get the agent
    // passed in.
    struct Case {
        const char* ask;
        void (*stand)(NavMeshAgent& agent);
        void (*walk)(NavMeshAgent& agent);
    };
    const Case cases[] = {
        {"sent somewhere", [](NavMeshAgent&) {},
         [](NavMeshAgent& agent) {
             ASSERT_TRUE(agent.setDestination({0, 0, 8}));
         }},
        {"resumed",
         [](NavMeshAgent& agent) {
             ASSERT_TRUE(agent.setDestination({0, 0, 8}));
             agent.stop();
         },
         [](NavMeshAgent& agent) { agent.resume(); }},
        {"given its speed back",
         [](NavMeshAgent& agent) {
             agent.setSpeed(0);
             ASSERT_TRUE(agent.setDestination({0, 0, 8}));
         },
         [](NavMeshAgent& agent) { agent.setSpeed(3.5f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ask);
        NavMeshAgent& walker = agent({0, 0, 0});
        world().rebuild();
        c.stand(walker);
        // Two seconds of standing come before the request, so the agent is asked while it is at
        // rest rather than just after being placed.
        run(2);
        const Vec3 stood = walker.transform().position();
        EXPECT_LT(distance(stood, {0, 0, 0}), 0.1f);
        c.walk(walker);
        EXPECT_TRUE(
            runUntil([&] { return walker.remainingDistance() == 0 && walker.hasPath(); }, 10));
        EXPECT_LT(distance(walker.transform().position(), {0, 0, 8}), 0.1f);
        runtime.destroy(walker.object());
        runtime.step(kFrame);
    }
}

TEST_F(Agents, DisabledAgentLeavesTheCrowdAndReentersWhereItsObjectIs) {
    NavMeshAgent& walker = agent({0, 0, -10});
    world().rebuild();
    ASSERT_TRUE(walker.setDestination({0, 0, 10}));
    run(0.5f);
    walker.setEnabled(false);
    EXPECT_FALSE(walker.isActiveAndEnabled());
    EXPECT_FALSE(walker.isOnNavMesh());
    // Disabling drops the path rather than pausing it, unlike stop(); enabling the agent later
    // does not bring it back.
    EXPECT_FALSE(walker.hasPath());
    EXPECT_EQ(walker.velocity(), Vec3::zero());
    EXPECT_EQ(world().crowd()->size(), 0);
    Vec3 left = walker.transform().position();
    run(1);
    EXPECT_EQ(walker.transform().position(), left);
    // An agent outside the crowd refuses a destination, so callers have to enable it first.
    EXPECT_FALSE(walker.setDestination({0, 0, 10}));

    walker.transform().setPosition({5, 0, 0});
    // The agent joins the existing mesh at once, at its object's new place, with neither a rebuild
    // nor a frame in between.
    walker.setEnabled(true);
    EXPECT_TRUE(walker.isOnNavMesh());
    EXPECT_FALSE(walker.hasPath());
    EXPECT_LT(distance(walker.transform().position(), {5, 0, 0}), 0.05f);
    ASSERT_TRUE(walker.setDestination({5, 0, 5}));
    EXPECT_NEAR(walker.remainingDistance(), 5, 0.2f);
}

TEST_F(Agents, TurnTheirObjectOnlyWhenAskedTo) {
    for (bool turning : {true, false}) {
        SCOPED_TRACE(turning);
        NavMeshAgent& walker = agent({-10, 0, 0});
        world().rebuild();
        walker.setUpdateRotation(turning);
        ASSERT_TRUE(walker.setDestination({10, 0, 0}));
        run(2);
        // The way leads along +x, so a turning agent ends up facing right, while the other keeps
        // the forward direction it was created with.
        Vec3 expected = turning ? Vec3::right() : Vec3::forward();
        EXPECT_LT(distance(walker.transform().forward(), expected), 0.05f);
        runtime.destroy(walker.object());
        runtime.step(kFrame);
    }
}

TEST_F(Agents, FollowTheirObjectWhenSomethingElseMovesIt) {
    NavMeshAgent& walker = agent({0, 0, -10});
    world().rebuild();
    ASSERT_TRUE(walker.setDestination({0, 0, 10}));
    run(0.5f);
    walker.transform().setPosition({8, 0, 8});
    // The agent takes over the outside move during a frame, so one step is needed before its
    // distance is read.
    runtime.step(kFrame);
    EXPECT_LT(flatDistance(walker.transform().position(), {8, 0, 8}), 0.1f);
    // From (8, 8) to the goal at (0, 10) is 8 m on x and 2 m on z, about 8.25 m: the destination
    // survives the move and the path is measured from the new place.
    EXPECT_NEAR(walker.remainingDistance(), std::sqrt(64.0f + 4.0f), 0.3f);
    EXPECT_TRUE(runUntil([&] { return walker.remainingDistance() == 0; }, 10));
}

TEST_F(Agents, WarpPlacesTheAgentAndDropsItsPath) {
    NavMeshAgent& walker = agent({0, 0, -10});
    world().rebuild();
    ASSERT_TRUE(walker.setDestination({0, 0, 10}));

    EXPECT_TRUE(walker.warp({6, 0.5f, 6}));
    // The point asked for is half a metre up; the agent lands on the mesh below it.
    EXPECT_LT(distance(walker.transform().position(), {6, 0, 6}), 0.05f);
    EXPECT_FALSE(walker.hasPath());

    // Gives the agent a path again, so that the failed warp that follows has something it could
    // wrongly drop.
    ASSERT_TRUE(walker.setDestination({0, 0, 10}));
    EXPECT_FALSE(walker.warp({100, 0, 100}));
    EXPECT_TRUE(walker.isOnNavMesh());
    EXPECT_TRUE(walker.hasPath());
    EXPECT_LT(distance(walker.transform().position(), {6, 0, 6}), 0.05f);
}

TEST_F(Agents, DestinationFarFromTheMeshIsRefusedAndTheOldPathKept) {
    NavMeshAgent& walker = agent({0, 0, -10});
    world().rebuild();
    ASSERT_TRUE(walker.setDestination({0, 0, 10}));
    EXPECT_FALSE(walker.setDestination({100, 0, 100}));
    EXPECT_TRUE(walker.hasPath());
    EXPECT_NEAR(walker.remainingDistance(), 20, 0.3f);
}

TEST_F(Agents, AgentOffTheMeshCannotBeSentAnywhere) {
    NavMeshAgent& stranded = agent({100, 0, 100}, "Stranded");
    world().rebuild();
    EXPECT_FALSE(stranded.isOnNavMesh());
    EXPECT_TRUE(runtime.log().contains(LogLevel::Warning, "'Stranded' is not near"));
    EXPECT_FALSE(stranded.setDestination({0, 0, 0}));
    run(0.5f);
    // Exact equality holds because an agent without a place on the mesh leaves its object
    // untouched.
    EXPECT_EQ(stranded.transform().position(), (Vec3{100, 0, 100}));
}

TEST_F(Agents, MoreAgentsThanTheFirstCrowdHoldsKeepWalking) {
    std::vector<NavMeshAgent*> walkers;
    world().rebuild();
    for (int i = 0; i < 100; ++i) {
        // Ten columns 2.5 m apart and ten rows 1.5 m apart: agent 37 is in column 7 and row 3, at
        // x = 5.5 and z = -7.5. The last row starts at z = 1.5 and walks to 11.5, still on the
        // ground.
        NavMeshAgent& walker = agent({-12.0f + (i % 10) * 2.5f, 0, -12.0f + (i / 10) * 1.5f});
        ASSERT_TRUE(walker.isOnNavMesh()) << i;
        ASSERT_TRUE(walker.setDestination(walker.transform().position() + Vec3{0, 0, 10})) << i;
        walkers.push_back(&walker);
    }
    EXPECT_GE(world().crowd()->capacity(), 100);
    // Checked once all have joined, so paths given early must have survived the crowd's growth.
    for (NavMeshAgent* walker : walkers) EXPECT_TRUE(walker->hasPath());
    run(1);
    for (NavMeshAgent* walker : walkers) EXPECT_GT(walker->velocity().length(), 0.5f);
}

// Lays out and runs a complete scene of its own and returns where six agents are after 4 s. They
// start at z = -5, -3 and so on up to 5 and head for the mirrored z, so their ways cross and they
// have to avoid each other.
std::vector<Vec3> crossingWalk() {
    struct Crossing : NavScene {
        // The test base class leaves TestBody() pure virtual; this empty one allows the scene to
        // be used as a plain object. SetUp() is not run for it, so the ground is laid by hand.
        void TestBody() override {}
    } scene;
    scene.ground({0, 0, 0}, {30, 0.2f, 30});
    std::vector<NavMeshAgent*> walkers;
    for (int i = 0; i < 6; ++i) walkers.push_back(&scene.agent({-10, 0, -5.0f + 2 * i}));
    scene.world().rebuild();
    for (int i = 0; i < 6; ++i) walkers[i]->setDestination({10, 0, 5.0f - 2 * i});
    scene.run(4);
    std::vector<Vec3> positions;
    for (NavMeshAgent* walker : walkers) positions.push_back(walker->transform().position());
    return positions;
}

TEST(AgentDeterminism, SameFramesGiveTheSamePlaces) {
    // Compared without a tolerance: two separate runtimes stepped alike must agree to the last
    // bit.
    EXPECT_EQ(crossingWalk(), crossingWalk());
}

}  // namespace
}  // namespace engine::nav_test
