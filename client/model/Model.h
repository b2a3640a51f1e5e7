#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "client/Mat4.h"
#include "engine/render/Color.h"

namespace client {

struct Pose;

// A corner of a model's triangles in its node's space (the engine's axes: +x right, +y up, +z
// forward). A triangle's corners run so that (b - a) x (c - a) points out of the surface.
struct ModelVertex {
    std::array<float, 3> position{};
    std::array<float, 3> normal{};
    std::array<float, 2> uv{};
    std::array<std::uint8_t, 4> color{255, 255, 255, 255};

    bool operator==(const ModelVertex&) const = default;
};
static_assert(sizeof(ModelVertex) == 36);

struct ModelMaterial {
    engine::Color baseColor = engine::Color::white();
    float roughness = 0.8f;
    std::string texture;  // a picture of the texture library by name; empty: none
    bool unlit = false;   // drawn in its own colour whatever the light (a muzzle flash)

    bool operator==(const ModelMaterial&) const = default;
};

// Triangles of one material.
struct ModelPrimitive {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;  // three a triangle
    std::size_t material = 0;
    // The texture is laid by the corners' own coordinates (a file made in a modelling program
    // that has them); otherwise in metres of the model's space, as a made model's always is.
    bool uvs = false;
};

// A part of the model's tree. A node named as a limb turns at its origin (the joint) as the pose
// of the figure says; its children follow it.
struct ModelNode {
    std::string name;
    int parent = -1;  // comes before the node in the list; -1: a root
    engine::Vec3 translation;
    engine::Quat rotation;
    engine::Vec3 scale = engine::Vec3::one();
    std::vector<ModelPrimitive> primitives;
};

struct Model {
    std::vector<ModelNode> nodes;
    std::vector<ModelMaterial> materials;

    // The placement of each node in the model's space for `pose` (may be null) at `time` seconds.
    void nodeMatrices(const Pose* pose, float time, std::vector<Mat4>& out) const;
};

}  // namespace client
