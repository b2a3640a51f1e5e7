#include "engine/nav/NavGeometry.h"

#include <array>
#include <cassert>

#include "engine/core/Runtime.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {
namespace {

// Corner i of a unit box has x, y, z from bits 0, 1, 2 of i. Each face lists its corners in
// order around it.
constexpr std::array<std::array<int, 4>, 6> kBoxFaces{{
    {0, 1, 3, 2},  // -z
    {4, 6, 7, 5},  // +z
    {0, 4, 5, 1},  // -y
    {2, 3, 7, 6},  // +y
    {0, 2, 6, 4},  // -x
    {1, 5, 7, 3},  // +x
}};

}  // namespace

NavGeometry::NavGeometry(NavGeometryKind kind, Vec3 center, Vec3 size)
    : kind_(kind), isBox_(true), center_(center), size_(size) {}

NavGeometry::NavGeometry(NavGeometryKind kind, std::vector<Vec3> triangleCorners)
    : kind_(kind), isBox_(false), corners_(std::move(triangleCorners)) {
    assert(corners_.size() % 3 == 0 && "triangle corners come in threes");
}

// Makes sure the world exists by the time the scene is loaded, so it builds the mesh.
void NavGeometry::onEnable() {
    runtime().system<NavigationWorld>();
}

void NavGeometry::appendTo(NavBuildInput& input) const {
    if (isBox_) {
        appendBox(input);
    } else {
        appendTriangles(input);
    }
}

void NavGeometry::appendBox(NavBuildInput& input) const {
    std::array<Vec3, 8> world;
    for (int i = 0; i < 8; ++i) {
        Vec3 sign{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
        world[i] = transform().transformPoint(center_ + scale(size_, sign));
    }
    const Vec3 middle = transform().transformPoint(center_);
    for (const auto& face : kBoxFaces) {
        Vec3 faceMiddle = (world[face[0]] + world[face[1]] + world[face[2]] + world[face[3]]) / 4;
        // Faces looking up (or level, in a box without thickness) are ground; the underside of
        // a thick box is not.
        bool walkable = kind_ == NavGeometryKind::Walkable && faceMiddle.y >= middle.y;
        input.addTriangle(world[face[0]], world[face[1]], world[face[2]], walkable);
        input.addTriangle(world[face[0]], world[face[2]], world[face[3]], walkable);
    }
    if (kind_ == NavGeometryKind::Obstacle) input.addFootprint(world);
}

void NavGeometry::appendTriangles(NavBuildInput& input) const {
    const bool walkable = kind_ == NavGeometryKind::Walkable;
    for (std::size_t i = 0; i + 2 < corners_.size(); i += 3) {
        std::array<Vec3, 3> world{transform().transformPoint(corners_[i]),
                                  transform().transformPoint(corners_[i + 1]),
                                  transform().transformPoint(corners_[i + 2])};
        input.addTriangle(world[0], world[1], world[2], walkable);
        if (!walkable) input.addFootprint(world);
    }
}

}  // namespace engine
