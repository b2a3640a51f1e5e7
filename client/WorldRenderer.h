#pragma once

#include <array>
#include <memory>

#include "client/GlProgram.h"
#include "client/TerrainMeshes.h"
#include "client/WorldBatches.h"
#include "client/effects/WorldEffects.h"
#include "client/plants/Plants.h"
#include "client/render/JointTexture.h"
#include "client/render/LitPrograms.h"
#include "client/render/Looks.h"
#include "client/render/ShadowMap.h"
#include "client/render/SkyPass.h"

namespace engine {
class Runtime;
}

namespace client {

struct FrameLight;

// Draws the world through the camera shown: the sun's shadow map of the camera's surroundings,
// then each batch of the models (a primitive with its material) in one instanced call and the
// terrains, lit by the scene's sun and its look (data/Looks), the sky behind them, then the
// lines, particles, the effects of shots and blasts (client/effects) and what falls through the
// air. Every model's triangles live in one vertex and one index buffer. It lights in linear light
// and stores sRGB (through an sRGB frame buffer where there is one).
class WorldRenderer {
public:
    WorldRenderer(const MeshLibrary& meshes, const ModelLibrary& models, Looks looks,
                  const texture::TextureLibrary& surfaces, PlantSets plants);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // `width` x `height` is the drawable size in pixels. Returns the draw calls made.
    int draw(engine::Runtime& runtime, int width, int height);
    const WorldBatches& batches() const { return batches_; }
    // Seconds of CPU spent gathering the last frame (traversal and batching).
    double gatherSeconds() const { return gatherSeconds_; }
    // The ground's plants drawn in the last frame.
    int plantsDrawn() const { return plantsDrawn_; }

private:
    // Where a batch's triangles are in the shared buffers.
    struct BatchRange {
        GLint baseVertex = 0;
        GLsizei indexCount = 0;
        std::size_t indexOffset = 0;  // bytes
    };
    void uploadModels(const ModelLibrary& models);
    void uploadInstances();
    // Which of the frame's batches a draw takes: what casts a shadow (not what shines, a muzzle
    // flash), or the rough or the smooth surfaces, each lit by a program of its own.
    enum class Batches { Casters, Rough, Shiny };
    // The batches of `which` with `program` in use: a lit one (`surfaces` its textures), or the
    // sun's depth program (no surfaces).
    // `skinned`: the batches of skinned models, through a skinned program; else the others.
    int drawModels(const GlProgram& program, const SurfaceUniforms* surfaces, Batches which,
                   bool skinned) const;
    // Sets the view's and the light's uniforms on the lit programs of the frame's quality.
    void prepareLit(const FrameLight& light, engine::Vec3 eye, const Mat4& viewProjection) const;
    // The sun's shadow map of the casters around the view: the models and the ground's hills.
    int drawShadows(engine::Runtime& runtime, const FrameLight& light, const engine::Camera& camera,
                    int width, int height);
    int drawBillboards(const FrameLight& light, engine::Vec3 eye, const Mat4& viewProjection);

    const ModelLibrary& models_;
    const texture::TextureLibrary& surfaces_;
    std::vector<const texture::Texture*> batchSurfaces_;  // of each batch (white: none)
    WorldBatches batches_;
    Plants plants_;
    WorldEffects effects_;
    TerrainMeshes terrains_;
    Looks looks_;
    // The window's frame buffer stores sRGB itself; otherwise the shaders encode.
    bool srgbFramebuffer_ = false;
    LitPrograms lit_;
    int shadowTaps_ = 0;  // the frame's quality's, which picks its lit programs
    GlProgram billboard_;
    ShadowMap shadows_;
    SkyPass sky_;
    std::vector<BatchRange> ranges_;
    GLuint modelVao_ = 0, modelVertices_ = 0, modelSkins_ = 0, modelIndices_ = 0;
    JointTexture joints_;
    GLuint instances_ = 0;
    std::vector<Instance> frameInstances_;
    std::vector<std::size_t> firstInstances_;  // of each filled batch in frameInstances_
    GLuint billboardVao_ = 0, billboardVertices_ = 0;
    double gatherSeconds_ = 0;
    int plantsDrawn_ = 0;
};

}  // namespace client
