#include "client/model/ModelBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "client/model/Shapes.h"

namespace client {

namespace {

std::uint8_t byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

struct VertexHash {
    std::size_t operator()(const ModelVertex& v) const {
        unsigned char bytes[sizeof(ModelVertex)];
        std::memcpy(bytes, &v, sizeof bytes);
        std::size_t h = 14695981039346656037ull;
        for (const unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
        return h;
    }
};

// Corners shared by triangles become one vertex each, in the order first met.
void addTriangles(ModelPrimitive& primitive, const std::vector<ModelVertex>& corners,
                  std::unordered_map<ModelVertex, std::uint32_t, VertexHash>& seen) {
    for (const ModelVertex& corner : corners) {
        const auto [found, added] =
            seen.try_emplace(corner, static_cast<std::uint32_t>(primitive.vertices.size()));
        if (added) primitive.vertices.push_back(corner);
        primitive.indices.push_back(found->second);
    }
}

// The part's unit shape placed in its node's space: sized, turned, then moved to its centre
// from the node's origin.
std::vector<ModelVertex> placed(const MeshPart& part, engine::Vec3 offset) {
    const engine::Quat turn = engine::Quat::euler(part.turn);
    const engine::Vec3 size = part.size;
    // Normals scale by the inverse of the size, so they stay square to a stretched surface.
    const engine::Vec3 inverse{size.x != 0 ? 1 / size.x : 0, size.y != 0 ? 1 / size.y : 0,
                               size.z != 0 ? 1 / size.z : 0};
    const std::array<std::uint8_t, 4> color{byte(part.color.r), byte(part.color.g),
                                            byte(part.color.b), byte(part.color.a)};
    const std::vector<ShapeVertex> triangles = shapeTriangles(part);
    std::vector<ModelVertex> out;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        engine::Vec3 corners[3];
        for (std::size_t k = 0; k < 3; ++k) {
            corners[k] = offset + part.center + turn * scale(triangles[i + k].position, size);
        }
        // A part flattened to no size on an axis keeps no triangles that would show nothing.
        if (cross(corners[1] - corners[0], corners[2] - corners[0]).sqrLength() < 1e-16f) continue;
        for (std::size_t k = 0; k < 3; ++k) {
            const ShapeVertex& v = triangles[i + k];
            const engine::Vec3 p = corners[k];
            const engine::Vec3 n = (turn * scale(v.normal, inverse)).normalized();
            out.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {v.u, v.v}, color});
        }
    }
    // A mirroring size turns the faces inside out: their corners run the other way then.
    if (size.x * size.y * size.z < 0) {
        for (std::size_t i = 0; i + 2 < out.size(); i += 3) std::swap(out[i + 1], out[i + 2]);
    }
    return out;
}

std::size_t materialOf(Model& model, const MeshPart& part) {
    const ModelMaterial wanted{engine::Color::white(), part.roughness, part.texture, part.unlit};
    const auto found = std::find(model.materials.begin(), model.materials.end(), wanted);
    if (found != model.materials.end()) {
        return static_cast<std::size_t>(found - model.materials.begin());
    }
    model.materials.push_back(wanted);
    return model.materials.size() - 1;
}

}  // namespace

Model buildModel(const Mesh& mesh) {
    Model model;
    // Per node, per material: the primitive and the corners it has.
    std::vector<std::vector<std::unordered_map<ModelVertex, std::uint32_t, VertexHash>>> seen;
    for (const MeshPart& part : mesh.parts) {
        auto node = std::find_if(model.nodes.begin(), model.nodes.end(),
                                 [&](const ModelNode& n) { return n.name == part.limb; });
        if (node == model.nodes.end()) {
            ModelNode added;
            added.name = part.limb;
            // A limb turns about its joint; parts without one stay where their joint puts them.
            if (!part.limb.empty()) added.translation = part.joint;
            model.nodes.push_back(std::move(added));
            seen.emplace_back();
            node = model.nodes.end() - 1;
        }
        const auto nodeIndex = static_cast<std::size_t>(node - model.nodes.begin());
        const std::size_t material = materialOf(model, part);
        auto primitive =
            std::find_if(node->primitives.begin(), node->primitives.end(),
                         [&](const ModelPrimitive& p) { return p.material == material; });
        if (primitive == node->primitives.end()) {
            node->primitives.push_back({{}, {}, material});
            seen[nodeIndex].emplace_back();
            primitive = node->primitives.end() - 1;
        }
        const auto primitiveIndex = static_cast<std::size_t>(primitive - node->primitives.begin());
        addTriangles(*primitive, placed(part, part.joint - node->translation),
                     seen[nodeIndex][primitiveIndex]);
    }
    return model;
}

}  // namespace client
