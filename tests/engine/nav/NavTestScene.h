#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"

namespace engine::nav_test {

constexpr float kFrame = 1.0f / 60;

// A runtime with helpers to lay out ground, obstacles and agents, and to step frames. Public, so
// a test can also build scenes side by side.
class NavScene : public ::testing::Test {
public:
    NavigationWorld& world() { return runtime.system<NavigationWorld>(); }

    // A box whose top face has its middle at `top`.
    Object& ground(Vec3 top, Vec3 size, std::string name = "Ground") {
        Object& object = runtime.createObject(std::move(name));
        object.transform().setPosition(top);
        object.addComponent<NavGeometry>(NavGeometryKind::Walkable, Vec3{0, -size.y / 2, 0}, size);
        return object;
    }

    // A box standing on the ground at y = 0.
    Object& obstacle(Vec3 foot, Vec3 size, std::string name = "Obstacle") {
        Object& object = runtime.createObject(std::move(name));
        object.transform().setPosition(foot);
        object.addComponent<NavGeometry>(NavGeometryKind::Obstacle, Vec3{0, size.y / 2, 0}, size);
        return object;
    }

    NavMeshAgent& agent(Vec3 position, std::string name = "Agent") {
        Object& object = runtime.createObject(std::move(name));
        object.transform().setPosition(position);
        return object.addComponent<NavMeshAgent>();
    }

    void run(float seconds) {
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) runtime.step(kFrame);
    }

    // Steps frames until `done` holds, at most `seconds`; false if it never did.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            runtime.step(kFrame);
        }
        return done();
    }

    Runtime runtime;
};

inline float flatDistance(Vec3 a, Vec3 b) {
    return distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z});
}

}  // namespace engine::nav_test
