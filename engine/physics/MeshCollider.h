#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Static triangle geometry (ground, walls) in the object's local space: every three entries of
// `indices` name one triangle's vertices. It never moves with a Rigidbody; an index outside
// `vertices` drops its triangle.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<Vec3> vertices, std::vector<int> indices)
        : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

    void setMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    // Nearest point of the mesh's bounding box: exact for boxes, a bound for other meshes.
    Vec3 closestPoint(Vec3 point) const override;

protected:
    std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) const override;
    bool canMoveWithBody() const override { return false; }

private:
    bool validTriangle(std::size_t first) const;

    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
