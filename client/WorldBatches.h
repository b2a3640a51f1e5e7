#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "client/FigureClips.h"
#include "client/Mat4.h"
#include "client/MeshLibrary.h"
#include "client/model/ModelLibrary.h"
#include "engine/render/Color.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
class Camera;
class LineRenderer;
class Object;
class ParticleSystem;
class Renderer;
class Runtime;
class Transform;
}  // namespace engine

namespace client {

// One drawn copy of a model's primitive: its placement and the tint of the object's material.
struct Instance {
    std::array<float, 16> model;
    engine::Color color;
};
static_assert(sizeof(Instance) == 20 * sizeof(float));

// A corner of a camera-facing quad of a line or particle; `round` fades it to a disc.
struct BillboardVertex {
    engine::Vec3 position;
    engine::Color color;
    float u = 0, v = 0, round = 0;
};

// Two triangles of a quad: corners 0 and 3 take colour a, 1 and 2 colour b.
void addQuad(std::vector<BillboardVertex>& out, const engine::Vec3 (&corners)[4], engine::Color a,
             engine::Color b, float round);

// What a camera sees of the world this frame, gathered from the engine's render state without
// touching OpenGL: every visible model's primitives grouped by batch (a primitive of a model
// with its material, one instanced draw each), and the lines and particles as quads in an
// additive and an alpha-blended batch.
class WorldBatches {
public:
    WorldBatches(const MeshLibrary& meshes, const ModelLibrary& models);

    // `held`, when given, moves what the camera carries (the gun in hand) after its placement.
    void collect(engine::Runtime& runtime, const engine::Camera& camera,
                 const Mat4* held = nullptr);
    // One more copy of `model` (its first batch `firstBatch`) placed at `world`, in its rest pose:
    // what the client draws that the runtime does not hold (the ground's plants).
    void add(const Model& model, std::size_t firstBatch, const Mat4& world,
             engine::Color tint = engine::Color::white());
    // The mesh drawn for `mesh` seen from `distance` metres: its far one beyond its farFrom.
    const Mesh& seenFrom(const Mesh& mesh, float distance, std::string_view texture = {}) const;

    // The copies of batch `batch` (a number of ModelLibrary::batches()) this frame.
    const std::vector<Instance>& instances(std::size_t batch) const { return instances_[batch]; }
    // The batches with copies this frame, in the order first met.
    const std::vector<std::size_t>& filled() const { return filled_; }
    const std::vector<BillboardVertex>& additive() const { return additive_; }
    const std::vector<BillboardVertex>& blended() const { return blended_; }
    // The joints' matrices of the skinned figures of each model this frame, a figure's after
    // another's in the order of their copies (so the n-th copy of any of the model's batches
    // finds its own at n times the model's joint count).
    const std::unordered_map<const Model*, std::vector<Mat4>>& joints() const { return joints_; }
    // Mesh names no entry of the library has, each reported once.
    const std::unordered_set<std::string>& unknownMeshes() const { return unknown_; }

private:
    void addMesh(const engine::Renderer& renderer, const std::string& meshName, float time,
                 const std::vector<engine::LimbBone>& bones = {});
    void addPosed(const Model& model, std::size_t firstBatch, const Mat4& world, engine::Color tint,
                  std::span<const PlayedClip> played,
                  const std::vector<engine::LimbBone>& bones = {},
                  const engine::Transform* placement = nullptr);
    void addLine(const engine::LineRenderer& line, engine::Vec3 eye);
    void addParticles(const engine::ParticleSystem& system, engine::Vec3 right, engine::Vec3 up);
    std::string_view clipOf(const engine::Object& object, const Mesh& mesh) const;

    const MeshLibrary& meshes_;
    const ModelLibrary& models_;
    std::vector<std::vector<Instance>> instances_;
    std::vector<std::size_t> filled_;
    std::vector<BillboardVertex> additive_;
    std::vector<BillboardVertex> blended_;
    FigureClips figures_;
    std::vector<Mat4> nodes_;
    std::vector<Mat4> skin_;
    std::unordered_map<const Model*, std::vector<Mat4>> joints_;
    engine::Vec3 eye_;
    const Mat4* held_ = nullptr;
    const engine::Transform* holder_ = nullptr;
    std::unordered_set<std::string> unknown_;
};

}  // namespace client
