#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string_view>
#include <vector>

#include "client/Mat4.h"
#include "client/render/LitPrograms.h"
#include "engine/core/HeightField.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {
class Runtime;
class TerrainRenderer;
}  // namespace engine

namespace client {

namespace texture {
class TextureLibrary;
}

// The lit programs a ground is drawn with, their frame's uniforms set: its level triangles' (a
// model's, one texture) and its sloped triangles' (blending the slopes' textures).
struct GroundPrograms {
    const LitPrograms::Program& level;
    const LitPrograms::Program& sloped;
};

// The colour of the ground at a sample, by the season's look (the material's texture name),
// the slope (1 - the normal's y) and the height above the field's lowest point, in metres.
engine::Color groundColor(std::string_view texture, float slope, float height);

// The terrains of the scene, each uploaded once as a vertex-coloured mesh in world space and
// drawn through the lit programs, its look's textures blended by the weights of its slopes that
// each vertex carries. Its level triangles, most of a field, come first and are drawn with one
// texture; the sloped ones after them blend three. A terrain's mesh is dropped once its height
// field is gone.
class TerrainMeshes {
public:
    TerrainMeshes() = default;
    ~TerrainMeshes();
    TerrainMeshes(const TerrainMeshes&) = delete;
    TerrainMeshes& operator=(const TerrainMeshes&) = delete;

    // Draws every active terrain through `programs`, with its look's textures from `textures`.
    // Returns the draw calls made.
    int draw(engine::Runtime& runtime, const GroundPrograms& programs,
             const texture::TextureLibrary& textures);
    // Draws every active terrain's triangles turned from the sun with the depth program in use
    // (the sun's shadow map): the hills cast their shadows. Returns the draw calls made.
    int drawCasters(engine::Runtime& runtime);

private:
    struct Uploaded {
        std::weak_ptr<const engine::HeightField> field;
        engine::Vec3 position;
        std::string texture;
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei level = 0, sloped = 0;  // indices of the level triangles, then the sloped ones
    };
    Uploaded& uploaded(const engine::TerrainRenderer& terrain);
    static Uploaded upload(const engine::TerrainRenderer& terrain);
    static void release(Uploaded& mesh);
    void dropGone();
    // The active terrains' meshes, each uploaded where it was not yet.
    std::vector<const Uploaded*> active(engine::Runtime& runtime);

    std::vector<Uploaded> meshes_;
};

}  // namespace client
