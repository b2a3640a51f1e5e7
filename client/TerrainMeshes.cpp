#include "client/TerrainMeshes.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "client/GlProgram.h"
#include "client/SurfaceUniforms.h"
#include "engine/core/Runtime.h"
#include "engine/render/TerrainRenderer.h"

namespace client {

namespace {

// The ground's colours of one look: grass on the level, dirt on gentle slopes, rock on steep
// ones and a lighter cap on the highest ground; and the textures that give the level, the gentle
// and the steep ground their grain.
struct GroundLook {
    std::string_view texture;
    engine::Color grass, dirt, rock, crest;
    std::array<std::string_view, 3> grain{"grass", "dirt", "rock"};
};

constexpr std::array<GroundLook, 4> kLooks{{
    // The campaign's valley of Dunmere: its ground has no season's texture.
    {"", engine::Color::fromBytes(98, 118, 72), engine::Color::fromBytes(124, 106, 78),
     engine::Color::fromBytes(116, 112, 104), engine::Color::fromBytes(132, 138, 96)},
    {"spring_ground", engine::Color::fromBytes(104, 138, 70),
     engine::Color::fromBytes(128, 108, 72), engine::Color::fromBytes(120, 118, 112),
     engine::Color::fromBytes(140, 160, 88)},
    {"snow_ground",
     engine::Color::fromBytes(226, 232, 238),
     engine::Color::fromBytes(200, 206, 214),
     engine::Color::fromBytes(140, 144, 150),
     engine::Color::fromBytes(240, 244, 248),
     {"snow", "snow", "rock"}},
    {"autumn_ground",
     engine::Color::fromBytes(150, 124, 68),
     engine::Color::fromBytes(122, 92, 58),
     engine::Color::fromBytes(124, 116, 104),
     engine::Color::fromBytes(168, 112, 52),
     {"dirt", "dirt", "rock"}},
}};

engine::Color mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

const GroundLook& lookOf(std::string_view texture) {
    for (const GroundLook& look : kLooks) {
        if (look.texture == texture) return look;
    }
    // A season's texture this table does not know: the spring look.
    return kLooks[1];
}

std::string textureOf(const engine::TerrainRenderer& terrain) {
    const engine::MaterialPtr material = terrain.material();
    return material ? material->mainTexture : std::string();
}

// The lit program's attribute locations (client/render/shaders/lit.vert).
constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kModel = 4, kTint = 8;

// How far a slope (1 - the normal's y) is gentle ground and how far steep: the colours and the
// textures blend by the same weights.
struct Slopes {
    float gentle = 0, steep = 0;
};

Slopes slopesOf(float slope) {
    return {engine::smoothstep(0.06f, 0.16f, slope), engine::smoothstep(0.2f, 0.4f, slope)};
}

// Position, normal and colour of one sample, and its slopes' weights where a model has its
// texture's coordinates.
struct GroundVertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    Slopes slopes;
    engine::Color color;
};

}  // namespace

engine::Color groundColor(std::string_view texture, float slope, float height) {
    const GroundLook& look = lookOf(texture);
    const Slopes weights = slopesOf(slope);
    engine::Color color = mix(look.grass, look.crest, engine::smoothstep(4, 10, height));
    color = mix(color, look.dirt, weights.gentle);
    return mix(color, look.rock, weights.steep);
}

TerrainMeshes::~TerrainMeshes() {
    for (Uploaded& mesh : meshes_) release(mesh);
}

int TerrainMeshes::draw(engine::Runtime& runtime, const GlProgram& lit,
                        const GroundTextures& textures, const Mat4& viewProjection,
                        engine::Vec3 eye) {
    dropGone();
    const auto terrains = runtime.findObjectsOfType<engine::TerrainRenderer>();
    if (terrains.empty()) return 0;
    lit.use();
    glUniformMatrix4fv(lit.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glUniform3f(lit.uniform("uEye"), eye.x, eye.y, eye.z);
    // Rough ground, lit, in the vertices' own colours.
    glUniform4f(lit.uniform("uBaseColor"), 1, 1, 1, 1);
    glUniform1f(lit.uniform("uRoughness"), 1);
    glUniform1f(lit.uniform("uUnlit"), 0);
    textures.uniforms.lay(SurfaceUniforms::Laying::GroundSlopes);
    // The attributes a model's copy gives take constant values here: the vertices are in world
    // space, untinted.
    for (GLuint column = 0; column < 4; ++column) {
        std::array<float, 4> values{};
        values[column] = 1;
        glVertexAttrib4fv(kModel + column, values.data());
    }
    glVertexAttrib4f(kTint, 1, 1, 1, 1);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    int calls = 0;
    for (const engine::TerrainRenderer* terrain : terrains) {
        if (!terrain->enabled()) continue;
        const Uploaded& mesh = uploaded(*terrain);
        const auto& grain = lookOf(mesh.texture).grain;
        for (const auto slot :
             {SurfaceUniforms::kOwn, SurfaceUniforms::kGentle, SurfaceUniforms::kSteep}) {
            textures.uniforms.set(slot, textures.library.findOrWhite(grain[slot]));
        }
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
        ++calls;
    }
    glBindVertexArray(0);
    textures.uniforms.lay(SurfaceUniforms::Laying::Metres);
    return calls;
}

TerrainMeshes::Uploaded& TerrainMeshes::uploaded(const engine::TerrainRenderer& terrain) {
    const engine::Vec3 position = terrain.transform().position();
    const std::string texture = textureOf(terrain);
    for (Uploaded& mesh : meshes_) {
        if (mesh.field.lock() != terrain.sharedField()) continue;
        // A season switched in play or a moved terrain is uploaded again.
        if (mesh.position == position && mesh.texture == texture) return mesh;
        release(mesh);
        mesh = upload(terrain);
        return mesh;
    }
    return meshes_.emplace_back(upload(terrain));
}

TerrainMeshes::Uploaded TerrainMeshes::upload(const engine::TerrainRenderer& terrain) {
    const engine::HeightField& field = terrain.field();
    Uploaded mesh;
    mesh.field = terrain.sharedField();
    mesh.position = terrain.transform().position();
    mesh.texture = textureOf(terrain);
    std::vector<GroundVertex> vertices;
    vertices.reserve(field.heights().size());
    for (int row = 0; row < field.rows(); ++row) {
        for (int column = 0; column < field.columns(); ++column) {
            const engine::Vec3 local{static_cast<float>(column) * field.cell(),
                                     field.sample(column, row),
                                     static_cast<float>(row) * field.cell()};
            const engine::Vec3 normal = field.normalAt(column, row);
            vertices.push_back(
                {mesh.position + local, normal, slopesOf(1 - normal.y),
                 groundColor(mesh.texture, 1 - normal.y, local.y - field.minHeight())});
        }
    }
    std::vector<GLuint> indices;
    indices.reserve(static_cast<std::size_t>((field.columns() - 1) * (field.rows() - 1) * 6));
    const auto at = [&field](int column, int row) {
        return static_cast<GLuint>(row * field.columns() + column);
    };
    for (int row = 0; row + 1 < field.rows(); ++row) {
        for (int column = 0; column + 1 < field.columns(); ++column) {
            // The split of engine::HeightField: the diagonal from (c + 1, r) to (c, r + 1).
            indices.insert(indices.end(),
                           {at(column, row), at(column, row + 1), at(column + 1, row),
                            at(column + 1, row), at(column, row + 1), at(column + 1, row + 1)});
        }
    }
    mesh.count = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vertices);
    glGenBuffers(1, &mesh.indices);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GroundVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(GroundVertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GroundVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GroundVertex, slopes)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GroundVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return mesh;
}

void TerrainMeshes::release(Uploaded& mesh) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
    mesh = {};
}

void TerrainMeshes::dropGone() {
    std::erase_if(meshes_, [](Uploaded& mesh) {
        if (!mesh.field.expired()) return false;
        release(mesh);
        return true;
    });
}

}  // namespace client
