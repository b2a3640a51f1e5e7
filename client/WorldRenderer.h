#pragma once

#include <array>
#include <memory>

#include "client/GlProgram.h"
#include "client/TerrainMeshes.h"
#include "client/WorldBatches.h"

namespace engine {
class Runtime;
}

namespace client {

// Draws the world through every active camera, in depth order: the sky colour, then each batch
// of the models (a primitive with its material) in one instanced call, the terrains, then the
// lines and particles. Every model's triangles live in one vertex and one index buffer.
class WorldRenderer {
public:
    WorldRenderer(const MeshLibrary& meshes, const ModelLibrary& models);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // `width` x `height` is the drawable size in pixels. Returns the draw calls made.
    int draw(engine::Runtime& runtime, int width, int height);
    const WorldBatches& batches() const { return batches_; }
    // Seconds of CPU spent gathering the last frame (traversal and batching).
    double gatherSeconds() const { return gatherSeconds_; }

private:
    // Where a batch's triangles are in the shared buffers.
    struct BatchRange {
        GLint baseVertex = 0;
        GLsizei indexCount = 0;
        std::size_t indexOffset = 0;  // bytes
    };
    void uploadModels(const ModelLibrary& models);
    int drawModels(const Mat4& viewProjection, engine::Vec3 eye);
    int drawBillboards(const Mat4& viewProjection);

    const ModelLibrary& models_;
    WorldBatches batches_;
    TerrainMeshes terrains_;
    GlProgram lit_;
    GlProgram billboard_;
    std::vector<BatchRange> ranges_;
    GLuint modelVao_ = 0, modelVertices_ = 0, modelIndices_ = 0;
    GLuint instances_ = 0;
    std::vector<Instance> frameInstances_;
    std::vector<std::size_t> firstInstances_;  // of each filled batch in frameInstances_
    GLuint billboardVao_ = 0, billboardVertices_ = 0;
    double gatherSeconds_ = 0;
};

}  // namespace client
