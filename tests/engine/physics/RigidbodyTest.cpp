/*
 * Checks rigid body behaviour against numbers worked out by hand, from falling and resting to
 * forces, explosions, teleports and repeatability. Scenes built on the fixture place objects and
 * advance them with run, while the table-driven tests create a fresh Runtime per case so that no
 * velocity carries over. Components and gravity settings are in place before the first step, and
 * results are read back from the transform and the velocity. Expected values rely on a step of
 * 0.02 s, except in the pile, which steps at 1/60 s.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::physics_test {
namespace {

class RigidbodyScene : public PhysicsScene {
protected:
    // With gravity off, only what a test applies changes the velocity, so positions can be
    // predicted exactly.
    Rigidbody& floatingBall(Vec3 position, float mass = 1) {
        Object& ball = place("Ball", position);
        ball.addComponent<SphereCollider>(0.5f);
        Rigidbody& body = ball.addComponent<Rigidbody>(mass);
        body.setUseGravity(false);
        return body;
    }
};

TEST_F(RigidbodyScene, FallsUnderGravityAndComesToRestOnTheGround) {
    ground();
    Object& crate = place("Crate", {0, 5, 0});
    crate.addComponent<BoxCollider>();
    Rigidbody& body = crate.addComponent<Rigidbody>();

    run(25);  // 0.5 s of free fall: about 5 - 9.81 * 0.5^2 / 2
    EXPECT_NEAR(crate.transform().position().y, 3.77f, 0.1f);
    // After 0.5 s the speed is about 9.81 * 0.5 = 4.9 downwards; the bound leaves room for
    // integration error.
    EXPECT_LT(body.velocity().y, -4.5f);

    // The 4.5 m drop takes just under 1 s, so at 3.5 s in total the crate has had over 2 s to
    // settle.
    run(150);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(body.velocity().length(), 0, 0.05f);
}

TEST_F(RigidbodyScene, WithoutGravityOrWhenKinematicItStaysPut) {
    Rigidbody& weightless = floatingBall({0, 5, 0});
    Object& lift = place("Lift", {3, 5, 0});
    lift.addComponent<BoxCollider>();
    Rigidbody& kinematic = lift.addComponent<Rigidbody>();
    kinematic.setIsKinematic(true);
    // The impulse would send a dynamic body upwards; a kinematic one has to ignore it.
    kinematic.addForce({0, 100, 0}, ForceMode::Impulse);
    run(10);
    expectNear(weightless.transform().position(), {0, 5, 0});
    expectNear(lift.transform().position(), {3, 5, 0});

    // Shows that the flag held the ball still, and that gravity can be switched on later: 0.2 s of
    // fall is about 0.2 m, down to 4.8.
    weightless.setUseGravity(true);
    run(10);
    EXPECT_LT(weightless.transform().position().y, 4.9f);
}

TEST(RigidbodyForces, ModesChangeTheVelocityAsDocumented) {
    // Force and Acceleration act over the next step: 10 / 2 * 0.02 = 0.1, and 10 * 0.02 = 0.2 with
    // the mass ignored. Impulse and VelocityChange show at once: 10 / 2 = 5, and 10.
    struct Case {
        ForceMode mode;
        float velocityAtOnce;
        float velocityAfterAStep;
    };
    // A 2 kg body given (10, 0, 0) in each mode; one step is 0.02 s.
    const Case cases[] = {
        {ForceMode::Force, 0, 0.1f},
        {ForceMode::Acceleration, 0, 0.2f},
        {ForceMode::Impulse, 5, 5},
        {ForceMode::VelocityChange, 10, 10},
    };
    for (const Case& c : cases) {
        Runtime runtime;
        Object& object = runtime.createObject("Body");
        Rigidbody& body = object.addComponent<Rigidbody>(2.0f);
        body.setUseGravity(false);
        body.addForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(body.velocity().x, c.velocityAtOnce, 1e-4f) << static_cast<int>(c.mode);
        runtime.step(kFrame);
        EXPECT_NEAR(body.velocity().x, c.velocityAfterAStep, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST(RigidbodyForces, AnOffCentreImpulseTurnsTheBodyUnlessItsRotationIsFrozen) {
    for (bool frozen : {false, true}) {
        Runtime runtime;
        Object& object = runtime.createObject("Plank");
        object.addComponent<BoxCollider>(Vec3{2, 0.2f, 0.2f});
        Rigidbody& body = object.addComponent<Rigidbody>(2.0f);
        body.setUseGravity(false);
        body.setFreezeRotation(frozen);
        // The push along z lands at x = 1, the end of the plank, so its lever arm gives a turn
        // about the y axis.
        body.addForceAtPosition({0, 0, 10}, {1, 0, 0}, ForceMode::Impulse);
        for (int i = 0; i < 5; ++i) runtime.step(kFrame);
        // The linear part is 10 / 2 = 5 wherever the impulse lands, frozen or not.
        EXPECT_NEAR(body.velocity().z, 5, 1e-3f);
        float turned = angleBetween(object.transform().rotation(), Quat::identity());
        if (frozen) {
            EXPECT_NEAR(turned, 0, 1e-3f);
        } else {
            EXPECT_GT(turned, 5);
        }
    }
}

TEST(RigidbodyExplosion, PushesAwayWithLinearFalloff) {
    struct Case {
        Vec3 ball;  // centre of a 0.5 m ball
        float mass;
        // Lowers the centre for the direction only. In the last case the push points from (0, -3,
        // 0) to (4, 0, 0), which is (0.8, 0.6), but the falloff still uses the true centre: 1 -
        // 3.5 / 10 = 0.65, so 6.5 * 0.8 = 5.2 and 6.5 * 0.6 = 3.9.
        float upwardsModifier;
        Vec3 velocity;
    };
    // A blast of 10 at the origin with radius 10; the falloff counts from the ball's surface.
    const Case cases[] = {
        {{5.5f, 0, 0}, 1, 0, {5, 0, 0}},      // 5 m away: half the impulse
        {{0, 0, -3.5f}, 1, 0, {0, 0, -7}},    // 3 m away: 70 %
        {{5.5f, 0, 0}, 2, 0, {2.5f, 0, 0}},   // twice the mass, half the speed
        {{10.2f, 0, 0}, 1, 0, {0.3f, 0, 0}},  // centre beyond the radius, surface inside
        {{10.5f, 0, 0}, 1, 0, {0, 0, 0}},     // surface on the radius
        {{4, 0, 0}, 1, 3, {5.2f, 3.9f, 0}},   // lowered centre (0, -3, 0): 65 % along (0.8, 0.6)
    };
    for (const Case& c : cases) {
        Runtime runtime;
        Object& ball = runtime.createObject("Ball");
        ball.transform().setPosition(c.ball);
        ball.addComponent<SphereCollider>(0.5f);
        Rigidbody& body = ball.addComponent<Rigidbody>(c.mass);
        body.setUseGravity(false);
        body.addExplosionForce(10, Vec3::zero(), 10, c.upwardsModifier);
        // Read without a step, so the blast must change the velocity immediately.
        expectNear(body.velocity(), c.velocity);
    }
}

TEST_F(RigidbodyScene, MovingTheObjectByCodeTeleportsTheBody) {
    Rigidbody& body = floatingBall({0, 0, 0});
    body.setVelocity({1, 0, 0});
    run(1);
    // Overrides the 0.02 m already travelled. The next frame continues from 10 with the velocity
    // kept, giving 10.02.
    body.transform().setPosition({10, 0, 0});
    run(1);
    expectNear(body.transform().position(), {10.02f, 0, 0});
    expectNear(body.velocity(), {1, 0, 0});
}

TEST_F(RigidbodyScene, DisablingKeepsTheVelocityAndLeavesTheShapeStatic) {
    Rigidbody& body = floatingBall({0, 0, 5});
    body.setVelocity({0, 0, 2});
    body.setEnabled(false);
    // The ray still meets the ball's collider, but the hit no longer names a body.
    EXPECT_EQ(world().raycast({0, 0, 0}, {0, 0, 1})->rigidbody, nullptr);
    // Five frames at speed 2 would have moved an enabled body by 0.2.
    run(5);
    expectNear(body.transform().position(), {0, 0, 5});
    body.setEnabled(true);
    expectNear(body.velocity(), {0, 0, 2});
    EXPECT_EQ(world().raycast({0, 0, 0}, {0, 0, 1})->rigidbody, &body);
}

// Boxes dropped at an angle onto the ground and onto each other.
Vec3 settleAPile() {
    // Each call has its own Runtime, so the second pile inherits nothing from the first.
    Runtime runtime;
    Object& ground = runtime.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>(Vec3{40, 1, 40});
    Object* last = nullptr;
    for (int i = 0; i < 4; ++i) {
        last = &runtime.createObject("Crate");
        // Small shifts and growing tilts make the crates collide unevenly; the fourth starts at
        // (0.9, 5.1, 0.3).
        last->transform().setPosition({0.3f * i, 1.5f + 1.2f * i, 0.1f * i});
        last->transform().setEulerAngles({10.0f * i, 25.0f * i, 5});
        last->addComponent<BoxCollider>();
        last->addComponent<Rigidbody>();
    }
    for (int i = 0; i < 120; ++i) runtime.step(1.0f / 60);
    return last->transform().position();
}

TEST(RigidbodyDeterminism, SameFramesGiveTheSamePlacements) {
    // Compared exactly, without a tolerance, because the smallest difference in a contact would
    // spread through the pile.
    EXPECT_EQ(settleAPile(), settleAPile());
}

}  // namespace
}  // namespace engine::physics_test
