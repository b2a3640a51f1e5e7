#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A ground outline (x and z; y is ignored) whose surface is cut out of the mesh between two
// heights, however low the obstacle standing on it is.
struct NavFootprint {
    std::vector<float> outline;  // x, y, z per corner, convex, in order around it
    float minY = 0;
    float maxY = 0;
};

// World-space geometry handed to the navigation-mesh build: triangles that may be walked on
// (if flat enough) or that only block, and the footprints of obstacles.
class NavBuildInput {
public:
    void addTriangle(Vec3 a, Vec3 b, Vec3 c, bool walkable);
    // Cuts out the convex hull of the points' ground projection between their lowest and
    // highest y. Fewer than three distinct ground points cut nothing.
    void addFootprint(std::span<const Vec3> points);

    bool empty() const { return walkable_.empty(); }
    int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
    int triangleCount() const { return static_cast<int>(walkable_.size()); }
    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<bool>& walkable() const { return walkable_; }
    const std::vector<NavFootprint>& footprints() const { return footprints_; }
    // Bounds of every triangle; meaningless while empty().
    Vec3 boundsMin() const { return min_; }
    Vec3 boundsMax() const { return max_; }

private:
    int addVertex(Vec3 v);

    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<bool> walkable_;
    std::vector<NavFootprint> footprints_;
    Vec3 min_;
    Vec3 max_;
};

}  // namespace engine
