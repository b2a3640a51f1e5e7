/*
 * Keeps the scattered plants of each terrain and feeds the visible ones to the frame's batches.
 * `collect` drops entries whose height field is gone, asks `grown` for the entry of each enabled
 * terrain, and sifts its plants by rank, by side of the view and by distance. When no entry fits,
 * `grown` calls `grow`, which resolves meshes to models, gathers the solid boxes and lets
 * `scatterPlants` choose the spots. Later frames only filter that stored result.
 */
#include "client/plants/Plants.h"

#include <algorithm>
#include <cmath>

#include "client/MeshLibrary.h"
#include "client/WorldBatches.h"
#include "client/model/ModelLibrary.h"
#include "client/plants/PlantScatter.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/TerrainRenderer.h"

namespace client {

namespace {

// A plant this far behind the view may still show at the picture's edge.
constexpr float kBehind = 3;
// The height above its foot at which a plant is tested against what is solid: a plant's middle.
constexpr float kProbe = 0.4f;

std::string groundOf(const engine::TerrainRenderer& terrain) {
    const engine::MaterialPtr material = terrain.material();
    return material ? material->mainTexture : std::string();
}

// The layout's solid blocks: boxes that are navigation obstacles too (walls, trunks, crates),
// which stand where the layout put them, unlike a walking animal's box.
struct Solid {
    const engine::BoxCollider* box;
    engine::Vec3 center;
    float radius;  // of a ball around it
};

std::vector<Solid> solidsOf(engine::Runtime& runtime) {
    std::vector<Solid> solids;
    for (const engine::BoxCollider* box : runtime.findObjectsOfType<engine::BoxCollider>()) {
        if (box->isTrigger() || !box->object().getComponent<engine::NavGeometry>()) continue;
        // Half the diagonal of the scaled box, so the ball holds the box however it is turned: a
        // box of 2 by 2 by 1 has a diagonal of 3 and a radius of 1.5.
        const engine::Vec3 size = engine::scale(box->size(), box->transform().lossyScale());
        solids.push_back({box, box->worldCenter(), size.length() / 2});
    }
    return solids;
}

}  // namespace

Plants::Plants(PlantSets sets, const MeshLibrary& meshes, const ModelLibrary& models)
    : sets_(std::move(sets)), meshes_(meshes), models_(models) {}

int Plants::collect(engine::Runtime& runtime, const engine::Camera& camera, float share,
                    WorldBatches& into) {
    // Done before the share is tested, so that plants of destroyed fields are freed even while
    // none are drawn.
    std::erase_if(grown_, [](const Grown& grown) { return grown.field.expired(); });
    if (share <= 0) return 0;
    const engine::Vec3 eye = camera.transform().position();
    const engine::Vec3 forward = camera.transform().forward();
    int drawn = 0;
    for (const engine::TerrainRenderer* terrain :
         runtime.findObjectsOfType<engine::TerrainRenderer>()) {
        if (!terrain->enabled()) continue;
        // This reference holds only until the next call of `grown`, whose emplace_back may move
        // the entries.
        const Grown& ground = grown(runtime, *terrain);
        for (const Placed& plant : ground.plants) {
            // At a share of 0.5 a plant of rank 0.3 stays and one of rank 0.5 goes; at 1 all stay,
            // since ranks are below 1.
            if (plant.rank >= share) continue;
            const Kind& kind = ground.kinds[plant.kind];
            const engine::Vec3 off = plant.at - eye;
            // The dot product is the distance along the view's direction: a plant 2 m behind the
            // eye gives -2 and stays, one 4 m behind gives -4 and is dropped.
            if (engine::dot(off, forward) < -kBehind) continue;
            const float distance = off.length();
            if (distance > kind.reach) continue;
            const Shown& shown = distance < kind.farFrom ? kind.near : kind.far;
            into.add(*shown.model, shown.batch, plant.world);
            ++drawn;
        }
    }
    return drawn;
}

Plants::Grown& Plants::grown(engine::Runtime& runtime, const engine::TerrainRenderer& terrain) {
    const engine::Vec3 position = terrain.transform().position();
    const std::string ground = groundOf(terrain);
    for (Grown& grown : grown_) {
        // Position is part of the key because the stored matrices are in world space, and the
        // texture because it chose the set. A terrain that changes either gets a new entry, and
        // the earlier one stays until its field is gone.
        if (grown.field.lock() == terrain.sharedField() && grown.position == position &&
            grown.ground == ground) {
            return grown;
        }
    }
    return grown_.emplace_back(grow(runtime, terrain));
}

// An unknown mesh name leaves `model` null, which `grow` tests for before it keeps the result.
Plants::Shown Plants::shown(const std::string& name) const {
    Shown shown;
    const Mesh* mesh = meshes_.mesh(name);
    if (mesh) shown.model = models_.model(*mesh, &shown.batch);
    return shown;
}

Plants::Grown Plants::grow(engine::Runtime& runtime, const engine::TerrainRenderer& terrain) const {
    Grown grown{terrain.sharedField(), terrain.transform().position(), groundOf(terrain), {}, {}};
    const PlantSet* set = sets_.forGround(grown.ground);
    if (!set) return grown;
    // A kind whose mesh cannot be drawn grows nowhere.
    PlantSet drawable{set->ground, {}};
    for (const PlantKind& kind : set->kinds) {
        const Mesh* mesh = meshes_.mesh(kind.mesh);
        const Shown near = shown(kind.mesh);
        if (!mesh || !near.model) continue;
        const Shown far = mesh->far.empty() ? near : shown(mesh->far);
        // Without a coarser mesh, or with one that has no model, `far` repeats `near`, so
        // `collect` can use either without a null check.
        grown.kinds.push_back({near, far.model ? far : near,
                               mesh->far.empty() ? kind.reach : mesh->farFrom, kind.reach});
        // Pushed in step with `grown.kinds`: a spot's `kind` is an index into `drawable`, and
        // `collect` uses the same number on `grown.kinds`. Skipping a kind in only one list would
        // draw plants with another kind's mesh.
        drawable.kinds.push_back(kind);
    }
    const std::vector<Solid> solids = solidsOf(runtime);
    const engine::Vec3 origin = grown.position;
    const auto blocked = [&solids, origin](engine::Vec3 at, float clearance) {
        // Spots are in the field's space and the boxes in the world's, hence the origin.
        const engine::Vec3 probe = origin + at + engine::Vec3{0, kProbe, 0};
        return std::any_of(solids.begin(), solids.end(), [&](const Solid& solid) {
            // The ball rules out distant boxes before the closer test: with a radius of 1.5 and a
            // clearance of 0.6, a probe more than 2.1 m from the centre needs no closest point.
            if (engine::distance(probe, solid.center) > solid.radius + clearance) return false;
            return engine::distance(solid.box->closestPoint(probe), probe) < clearance;
        });
    };
    const auto open = [&terrain](float x, float z) { return terrain.openAt(x, z); };
    for (const PlantSpot& spot : scatterPlants(terrain.field(), open, drawable, blocked)) {
        const engine::Vec3 at = origin + spot.position;
        grown.plants.push_back(
            {Mat4::trs(at, engine::Quat::euler(0, spot.yaw, 0), engine::Vec3::one() * spot.size),
             at, spot.rank, spot.kind});
    }
    return grown;
}

}  // namespace client
