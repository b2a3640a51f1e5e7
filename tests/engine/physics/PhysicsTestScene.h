/*
 * Gives physics tests a runtime of their own and short helpers that create a named object, put it
 * on a layer and at a position, and give it a box collider, so a scene takes a line per object.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics_test {

constexpr float kFrame = 0.02f;

inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A runtime with helpers that place colliders on named objects.
class PhysicsScene : public ::testing::Test {
protected:
    PhysicsWorld& world() { return runtime.system<PhysicsWorld>(); }

    Object& place(const char* name, Vec3 position, int layer = 0) {
        Object& object = runtime.createObject(name);
        object.setLayer(layer);
        object.transform().setPosition(position);
        return object;
    }
    BoxCollider& box(const char* name, Vec3 position, Vec3 size = Vec3::one(), int layer = 0) {
        return place(name, position, layer).addComponent<BoxCollider>(size);
    }
    // A 40 m x 40 m slab whose top face is at y = 0.
    BoxCollider& ground() { return box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
    // Counts frames, not seconds: 50 frames of 0.02 s make one second.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) runtime.step(kFrame);
    }

    Runtime runtime;
};

}  // namespace engine::physics_test
