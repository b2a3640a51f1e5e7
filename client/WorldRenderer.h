#pragma once

#include <array>
#include <memory>

#include "client/GlProgram.h"
#include "client/WorldBatches.h"

namespace engine {
class Runtime;
}

namespace client {

// Draws the world through every active camera, in depth order: the sky colour, then each
// primitive shape in one instanced call, then the lines and particles.
class WorldRenderer {
public:
    explicit WorldRenderer(const MeshLibrary& meshes);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // `width` x `height` is the drawable size in pixels. Returns the draw calls made.
    int draw(engine::Runtime& runtime, int width, int height);
    const WorldBatches& batches() const { return batches_; }
    // Seconds of CPU spent gathering the last frame (traversal and batching).
    double gatherSeconds() const { return gatherSeconds_; }

private:
    struct ShapeBuffers {
        GLuint vao = 0, vertices = 0;
        GLsizei count = 0;
    };
    void buildShapes();
    int drawBatches(const Mat4& viewProjection);

    WorldBatches batches_;
    GlProgram lit_;
    GlProgram billboard_;
    std::array<ShapeBuffers, static_cast<std::size_t>(Shape::Count)> shapes_{};
    GLuint instances_ = 0;
    GLuint billboardVao_ = 0, billboardVertices_ = 0;
    double gatherSeconds_ = 0;
};

}  // namespace client
