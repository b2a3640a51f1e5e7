#pragma once

namespace engine {

// What the crowd needs to know of one agent to steer it.
struct NavAgentMotion {
    float radius = 0.5f;        // metres
    float height = 2.0f;        // metres
    float speed = 3.5f;         // top speed, metres per second
    float acceleration = 8.0f;  // metres per second squared
    bool operator==(const NavAgentMotion&) const = default;
};

}  // namespace engine
