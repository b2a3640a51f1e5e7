#pragma once

#include <string>

#include "engine/nav/DetourHandles.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavBuildSettings.h"

namespace engine {

// Runs the Recast pipeline over world-space geometry and makes a single-tile Detour mesh.
// Walkable triangles count as ground where they are flat enough; obstacle triangles and
// footprints are solid and unwalkable, and the ground is eroded by the agent radius around them.
class NavMeshBuilder {
public:
    explicit NavMeshBuilder(const NavBuildSettings& settings) : settings_(settings) {}

    // Null when there is no walkable ground; `error` then says why if something failed.
    NavMeshPtr build(const NavBuildInput& input);
    const std::string& error() const { return error_; }

private:
    NavMeshPtr fail(std::string message);

    NavBuildSettings settings_;
    std::string error_;
};

}  // namespace engine
