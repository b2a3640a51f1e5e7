#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "client/Mat4.h"
#include "client/plants/PlantSets.h"
#include "engine/core/HeightField.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Runtime;
class TerrainRenderer;
}  // namespace engine

namespace client {

class MeshLibrary;
class ModelLibrary;
struct Model;
class WorldBatches;

// The plants that dress the ground of the scene's terrains: bushes, grass and flowers the
// window alone draws (the simulation knows nothing of them, so a headless run makes none).
// Each terrain's are scattered once, when it is first drawn, from the set of its ground
// (PlantSets), clear of the layout's solid blocks; every frame adds those in reach of the view,
// in front of it, to the batches: a plant's coarser mesh from its farFrom on, and only the
// share of them the graphics quality asks for.
class Plants {
public:
    Plants(PlantSets sets, const MeshLibrary& meshes, const ModelLibrary& models);

    // Adds the plants seen from `camera` to `into`, `share` (0 to 1) of them. Returns how many.
    int collect(engine::Runtime& runtime, const engine::Camera& camera, float share,
                WorldBatches& into);

private:
    // A model ready to be added: the model and its first batch.
    struct Shown {
        const Model* model = nullptr;
        std::size_t batch = 0;
    };
    struct Kind {
        Shown near, far;
        float farFrom = 0;  // metres
        float reach = 0;
    };
    struct Placed {
        Mat4 world;
        engine::Vec3 at;
        float rank = 0;
        std::size_t kind = 0;
    };
    struct Grown {
        std::weak_ptr<const engine::HeightField> field;
        engine::Vec3 position;
        std::string ground;
        std::vector<Kind> kinds;
        std::vector<Placed> plants;
    };
    Grown& grown(engine::Runtime& runtime, const engine::TerrainRenderer& terrain);
    Grown grow(engine::Runtime& runtime, const engine::TerrainRenderer& terrain) const;
    Shown shown(const std::string& mesh) const;

    PlantSets sets_;
    const MeshLibrary& meshes_;
    const ModelLibrary& models_;
    std::vector<Grown> grown_;
};

}  // namespace client
