/*
 * Decides what material a shot met, going from the surest sign to the weakest: the impact's flesh
 * flag, the name of the drawn mesh, then the texture of that mesh's first part. When there is no
 * collider, no renderer or no known mesh with parts, the answer is the world's ground, which is
 * snow in a snowy look.
 */
#include "client/effects/Surfaces.h"

#include <array>
#include <string_view>

#include "client/MeshLibrary.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/EffectLog.h"
#include "engine/render/MeshRenderer.h"

namespace client {

namespace {

struct Material {
    std::string_view name;  // a mesh's name or its first part's texture
    Surface surface;
};

// The meshes and textures that are not ground, stone or cloth; the rest raise dust.
constexpr std::array kMaterials{
    Material{"metal", Surface::Metal},  Material{"fuel_tank", Surface::Metal},
    Material{"barrel", Surface::Metal}, Material{"wood", Surface::Wood},
    Material{"bark", Surface::Wood},    Material{"plank", Surface::Wood},
    Material{"roof", Surface::Wood},    Material{"crate", Surface::Wood},
};

// The collider and the mesh drawn for it may sit on different objects, so the search goes from the
// object itself to its children and then its parents; null when none of them draws anything.
const engine::MeshRenderer* drawnMesh(const engine::Object& object) {
    if (const auto* own = object.getComponent<engine::MeshRenderer>()) return own;
    if (const auto* below = object.getComponentInChildren<engine::MeshRenderer>()) return below;
    return object.getComponentInParent<engine::MeshRenderer>();
}

Surface named(std::string_view name, Surface otherwise) {
    for (const Material& material : kMaterials) {
        if (material.name == name) return material.surface;
    }
    return otherwise;
}

}  // namespace

Surface surfaceOf(const engine::ImpactEffect& impact, const MeshLibrary& meshes, bool snowy) {
    if (impact.flesh) return Surface::Flesh;
    const Surface ground = snowy ? Surface::Snow : Surface::Ground;
    if (!impact.collider) return ground;
    const engine::MeshRenderer* renderer = drawnMesh(impact.collider->object());
    if (!renderer) return ground;
    const Surface byName = named(renderer->mesh, ground);
    // The table holds metal and wood alone, so getting `ground` back can only mean that the name
    // is not listed.
    if (byName != ground) return byName;
    const Mesh* mesh = meshes.mesh(renderer->mesh);
    if (!mesh || mesh->parts.empty()) return ground;
    // The fallback is Ground rather than `ground`: a mesh whose texture is not listed raises dust
    // even in a snowy look.
    return named(mesh->parts.front().texture, Surface::Ground);
}

}  // namespace client
