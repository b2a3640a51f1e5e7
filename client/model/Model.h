#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/Mat4.h"
#include "engine/render/Color.h"

namespace client {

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

// How a corner follows the skeleton: up to four joints (numbers of ModelSkin::joints) and their
// shares of 255, which add up to 255.
struct VertexSkin {
    std::array<std::uint8_t, 4> joints{};
    std::array<std::uint8_t, 4> weights{255, 0, 0, 0};

    bool operator==(const VertexSkin&) const = default;
};

// Triangles of one material.
struct ModelPrimitive {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;  // three a triangle
    std::size_t material = 0;
    // The texture is laid by the corners' own coordinates (a file made in a modelling program
    // that has them); otherwise in metres of the model's space, as a made model's always is.
    bool uvs = false;
    // One for each vertex of a skinned primitive, whose corners are in the model's space and
    // follow the joints; empty for one that moves with its node.
    std::vector<VertexSkin> skin;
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

// The most joints a skin may have: the skinned shader holds that many matrices a figure.
constexpr std::size_t kMaxModelJoints = 64;

// The joints a skinned primitive follows: nodes of the model, each with the inverse of its
// placement in the model's space when the mesh was bound to it.
struct ModelSkin {
    std::vector<int> joints;
    std::vector<Mat4> inverseBind;
};

// Keyframes of one node: its translation or its rotation at ascending times, interpolated
// linearly (rotations along the shorter arc) or held until the next key (`step`).
struct ClipChannel {
    int node = 0;
    std::vector<float> times;
    std::vector<engine::Vec3> translations;  // one a key, or none
    std::vector<engine::Quat> rotations;     // one a key, or none
    bool step = false;
};

// A named animation: the channels of the nodes it moves. A clip that does not loop holds its
// last pose (a fall).
struct ModelClip {
    std::string name;
    float length = 0;  // seconds: the last key of any channel
    bool loop = true;
    std::vector<ClipChannel> channels;
};

// A clip shown at `time` seconds with a share of the pose: a figure fading from one clip into
// the next shows both, their weights adding up to 1.
struct PlayedClip {
    const ModelClip* clip = nullptr;
    float time = 0;
    float weight = 1;
};

struct Model {
    std::vector<ModelNode> nodes;
    std::vector<ModelMaterial> materials;
    ModelSkin skin;  // no joints: nothing is skinned
    std::vector<ModelClip> clips;

    // The clip of that name (case does not matter); nullptr if the model has none.
    const ModelClip* clip(std::string_view name) const;
    // The placement of each node in the model's space with `played` blended over each node's
    // own (none: the model as it was made). A node for which `fixed` gives a placement (true)
    // takes it instead, and its children follow it (a ragdoll's limbs).
    void nodeMatrices(std::span<const PlayedClip> played, std::vector<Mat4>& out,
                      const std::function<bool(std::size_t, Mat4&)>& fixed = {}) const;
    // The matrix of each joint of the skin that moves a bound corner to where `nodes` (from
    // nodeMatrices) puts it.
    void skinMatrices(const std::vector<Mat4>& nodes, std::vector<Mat4>& out) const;
};

}  // namespace client
