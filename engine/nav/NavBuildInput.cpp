/*
 * Collects triangles and obstacle outlines as flat arrays for a mesh build. Triangle t owns
 * indices 3t to 3t + 2 and walkable_[t], and its corners become new vertices even where triangles
 * touch. Footprints are stored apart, so they don't widen the bounds.
 */
#include "engine/nav/NavBuildInput.h"

#include <algorithm>

namespace engine {
namespace {

// Positive when o, a, b turn from +x towards +z: (0,0), (1,0), (1,1) in x/z give 1. Zero means
// collinear, which the hull loops drop too.
float turn(Vec3 o, Vec3 a, Vec3 b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// Andrew's monotone chain on x/z, counter-clockwise seen from above, without collinear points.
std::vector<Vec3> groundHull(std::span<const Vec3> points) {
    std::vector<Vec3> sorted(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end(),
              [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    std::vector<Vec3> hull(2 * sorted.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], sorted[i]) <= 0) --k;
        hull[k++] = sorted[i];
    }
    for (std::size_t i = sorted.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], sorted[i]) <= 0) --k;
        hull[k++] = sorted[i];
    }
    // The second pass ends on the starting point again, so the last entry goes.
    hull.resize(k > 0 ? k - 1 : 0);
    return hull;
}

}  // namespace

void NavBuildInput::addTriangle(Vec3 a, Vec3 b, Vec3 c, bool walkable) {
    indices_.push_back(addVertex(a));
    indices_.push_back(addVertex(b));
    indices_.push_back(addVertex(c));
    walkable_.push_back(walkable);
}

void NavBuildInput::addFootprint(std::span<const Vec3> points) {
    // groundHull needs a point: with none, its size() - 1 would wrap round and index out of range.
    if (points.empty()) return;
    std::vector<Vec3> hull = groundHull(points);
    if (hull.size() < 3) return;
    NavFootprint footprint;
    footprint.minY = footprint.maxY = points.front().y;
    for (Vec3 p : points) {
        footprint.minY = std::min(footprint.minY, p.y);
        footprint.maxY = std::max(footprint.maxY, p.y);
    }
    for (Vec3 corner : hull) {
        footprint.outline.insert(footprint.outline.end(), {corner.x, corner.y, corner.z});
    }
    footprints_.push_back(std::move(footprint));
}

int NavBuildInput::addVertex(Vec3 v) {
    // The first vertex seeds the bounds, otherwise the initial min_ and max_ would count as
    // geometry. This must be tested before the insert below.
    if (vertices_.empty()) {
        min_ = max_ = v;
    } else {
        min_ = {std::min(min_.x, v.x), std::min(min_.y, v.y), std::min(min_.z, v.z)};
        max_ = {std::max(max_.x, v.x), std::max(max_.y, v.y), std::max(max_.z, v.z)};
    }
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return vertexCount() - 1;
}

}  // namespace engine
