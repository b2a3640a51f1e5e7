#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavBuildInput;

enum class NavGeometryKind { Walkable, Obstacle };

// Marks static geometry of its object for the navigation mesh: a box or a triangle list in the
// object's local space. Walkable geometry is ground where flat enough; an obstacle is cut out of
// the ground it stands on, and the agent radius around it. Read when the mesh is built (scene
// load or NavigationWorld::rebuild); later changes wait for the next build.
class NavGeometry : public Component {
public:
    // A box around `center` with edge lengths `size`.
    NavGeometry(NavGeometryKind kind, Vec3 center, Vec3 size);
    // Triangles as corner triples; either winding.
    NavGeometry(NavGeometryKind kind, std::vector<Vec3> triangleCorners);

    void onEnable() override;

    NavGeometryKind kind() const { return kind_; }
    // Adds this geometry in world space.
    void appendTo(NavBuildInput& input) const;

private:
    void appendBox(NavBuildInput& input) const;
    void appendTriangles(NavBuildInput& input) const;

    NavGeometryKind kind_;
    bool isBox_;
    Vec3 center_;
    Vec3 size_;
    std::vector<Vec3> corners_;
};

}  // namespace engine
