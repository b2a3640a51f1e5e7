/*
 * Copies an indexed triangle list into a static Bullet mesh, with the object's scale multiplied
 * into the corners, and answers nearest-point queries from the bounding box of the vertices.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <limits>

#include <btBulletCollisionCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
// Bullet's mesh shape only points at its triangles; this keeps them alive with it.
struct MeshStorage {
    std::unique_ptr<btTriangleMesh> triangles = std::make_unique<btTriangleMesh>();
};

// The order of the bases matters: MeshStorage comes first, so the triangles exist when Bullet
// builds its tree from them and are freed after the shape.
class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : MeshStorage{std::move(mesh)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};
}  // namespace

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

// The caller makes sure that first + 2 is still inside indices_.
bool MeshCollider::validTriangle(std::size_t first) const {
    for (std::size_t i = first; i < first + 3; ++i) {
        if (indices_[i] < 0 || static_cast<std::size_t>(indices_[i]) >= vertices_.size()) {
            return false;
        }
    }
    return true;
}

Vec3 MeshCollider::closestPoint(Vec3 point) const {
    // Without vertices the box would stay inverted, low above high, which std::clamp does not
    // allow.
    if (vertices_.empty()) return transform().position();
    constexpr float kHuge = std::numeric_limits<float>::max();
    Vec3 low{kHuge, kHuge, kHuge};
    Vec3 high{-kHuge, -kHuge, -kHuge};
    for (Vec3 vertex : vertices_) {
        Vec3 world = transform().transformPoint(vertex);
        low = {std::min(low.x, world.x), std::min(low.y, world.y), std::min(low.z, world.z)};
        high = {std::max(high.x, world.x), std::max(high.y, world.y), std::max(high.z, world.z)};
    }
    return {std::clamp(point.x, low.x, high.x), std::clamp(point.y, low.y, high.y),
            std::clamp(point.z, low.z, high.z)};
}

std::unique_ptr<btCollisionShape> MeshCollider::buildShape(Vec3 objectScale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    // A leftover of one or two indices is ignored: with 7 entries the loop runs at 0 and 3. Adding
    // 2 to i, instead of subtracting it from the size, avoids unsigned wrap-around on an empty
    // list.
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        if (!validTriangle(i)) continue;
        auto corner = [&](std::size_t k) {
            return toBullet(
                scale(vertices_[static_cast<std::size_t>(indices_[i + k])], objectScale));
        };
        mesh->addTriangle(corner(0), corner(1), corner(2));
    }
    // Bullet cannot build a tree over no triangles; an empty compound collides with nothing.
    if (mesh->getNumTriangles() == 0) return std::make_unique<btCompoundShape>();
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace engine
