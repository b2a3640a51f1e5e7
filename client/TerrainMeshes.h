#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string_view>
#include <vector>

#include "client/Mat4.h"
#include "engine/core/HeightField.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {
class Runtime;
class TerrainRenderer;
}  // namespace engine

namespace client {

class GlProgram;
class SurfaceUniforms;

namespace texture {
class TextureLibrary;
}

// Where a ground's textures come from and where the lit program takes them.
struct GroundTextures {
    const SurfaceUniforms& uniforms;
    const texture::TextureLibrary& library;
};

// The colour of the ground at a sample, by the season's look (the material's texture name),
// the slope (1 - the normal's y) and the height above the field's lowest point, in metres.
engine::Color groundColor(std::string_view texture, float slope, float height);

// The terrains of the scene, each uploaded once as a vertex-coloured mesh in world space and
// drawn through the models' lit program with one draw call, its look's textures blended by the
// weights of its slopes that each vertex carries. A terrain's mesh is dropped once its
// height field is gone.
class TerrainMeshes {
public:
    TerrainMeshes() = default;
    ~TerrainMeshes();
    TerrainMeshes(const TerrainMeshes&) = delete;
    TerrainMeshes& operator=(const TerrainMeshes&) = delete;

    // Draws every active terrain through the models' lit program, seen from `eye`. Returns the
    // draw calls made.
    int draw(engine::Runtime& runtime, const GlProgram& lit, const GroundTextures& textures,
             const Mat4& viewProjection, engine::Vec3 eye);

private:
    struct Uploaded {
        std::weak_ptr<const engine::HeightField> field;
        engine::Vec3 position;
        std::string texture;
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei count = 0;
    };
    Uploaded& uploaded(const engine::TerrainRenderer& terrain);
    static Uploaded upload(const engine::TerrainRenderer& terrain);
    static void release(Uploaded& mesh);
    void dropGone();

    std::vector<Uploaded> meshes_;
};

}  // namespace client
