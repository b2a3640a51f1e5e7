#include "client/TerrainMeshes.h"

#include <algorithm>
#include <array>
#include <cstddef>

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

// A copy's placement and tint as the lit and depth programs take them, constant: the terrain's
// vertices are in world space, untinted.
void setIdentityCopy() {
    for (GLuint column = 0; column < 4; ++column) {
        std::array<float, 4> values{};
        values[column] = 1;
        glVertexAttrib4fv(kModel + column, values.data());
    }
    glVertexAttrib4f(kTint, 1, 1, 1, 1);
}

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

std::vector<const TerrainMeshes::Uploaded*> TerrainMeshes::active(engine::Runtime& runtime) {
    dropGone();
    std::vector<const Uploaded*> meshes;
    for (const engine::TerrainRenderer* terrain :
         runtime.findObjectsOfType<engine::TerrainRenderer>()) {
        if (terrain->enabled()) meshes.push_back(&uploaded(*terrain));
    }
    return meshes;
}

int TerrainMeshes::draw(engine::Runtime& runtime, const GroundPrograms& programs,
                        const texture::TextureLibrary& textures) {
    const std::vector<const Uploaded*> meshes = active(runtime);
    if (meshes.empty()) return 0;
    for (const LitPrograms::Program* lit : {&programs.level, &programs.sloped}) {
        lit->program.use();
        // Rough ground, lit, in the vertices' own colours, laid in metres.
        glUniform4f(lit->program.uniform("uBaseColor"), 1, 1, 1, 1);
        glUniform1f(lit->program.uniform("uRoughness"), 1);
        glUniform1f(lit->program.uniform("uUnlit"), 0);
        lit->surfaces.lay(SurfaceUniforms::Laying::Metres);
    }
    // The attributes a model's copy gives take constant values here: the vertices are in world
    // space, untinted.
    setIdentityCopy();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    int calls = 0;
    for (const Uploaded* mesh : meshes) {
        const auto& grain = lookOf(mesh->texture).grain;
        glBindVertexArray(mesh->vao);
        if (mesh->level > 0) {
            programs.level.program.use();
            programs.level.surfaces.set(SurfaceUniforms::kOwn,
                                        textures.findOrWhite(grain[SurfaceUniforms::kOwn]));
            glDrawElements(GL_TRIANGLES, mesh->level, GL_UNSIGNED_INT, nullptr);
            ++calls;
        }
        if (mesh->sloped > 0) {
            programs.sloped.program.use();
            for (const auto slot :
                 {SurfaceUniforms::kOwn, SurfaceUniforms::kGentle, SurfaceUniforms::kSteep}) {
                programs.sloped.surfaces.set(slot, textures.findOrWhite(grain[slot]));
            }
            glDrawElements(GL_TRIANGLES, mesh->sloped, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(std::size_t{static_cast<GLuint>(mesh->level)} *
                                                   sizeof(GLuint)));
            ++calls;
        }
    }
    glBindVertexArray(0);
    return calls;
}

int TerrainMeshes::drawCasters(engine::Runtime& runtime) {
    const std::vector<const Uploaded*> meshes = active(runtime);
    setIdentityCopy();
    // Only the faces turned from the sun: a hill's far side is what shades the ground behind it,
    // and the lit ground, most of the map, writes nothing (a software renderer's costliest part
    // of the pass) and cannot shade itself.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    int calls = 0;
    for (const Uploaded* mesh : meshes) {
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->level + mesh->sloped, GL_UNSIGNED_INT, nullptr);
        ++calls;
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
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
    // Level triangles first, then the sloped ones: a triangle is level where none of its
    // corners blends to a slope's texture.
    std::vector<GLuint> level, sloped;
    level.reserve(static_cast<std::size_t>((field.columns() - 1) * (field.rows() - 1) * 6));
    const auto at = [&field](int column, int row) {
        return static_cast<GLuint>(row * field.columns() + column);
    };
    const auto add = [&](std::array<GLuint, 3> corners) {
        const bool flat = std::all_of(corners.begin(), corners.end(), [&](GLuint corner) {
            return vertices[corner].slopes.gentle == 0 && vertices[corner].slopes.steep == 0;
        });
        auto& list = flat ? level : sloped;
        list.insert(list.end(), corners.begin(), corners.end());
    };
    for (int row = 0; row + 1 < field.rows(); ++row) {
        for (int column = 0; column + 1 < field.columns(); ++column) {
            // The split of engine::HeightField: the diagonal from (c + 1, r) to (c, r + 1).
            add({at(column, row), at(column, row + 1), at(column + 1, row)});
            add({at(column + 1, row), at(column, row + 1), at(column + 1, row + 1)});
        }
    }
    mesh.level = static_cast<GLsizei>(level.size());
    mesh.sloped = static_cast<GLsizei>(sloped.size());
    std::vector<GLuint>& indices = level;
    indices.insert(indices.end(), sloped.begin(), sloped.end());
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
