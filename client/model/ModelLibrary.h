#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/MeshLibrary.h"
#include "client/model/Model.h"

namespace engine {
class Log;
}

namespace client {

// Where the models come from. Under `dropped` a "<mesh key>.glb" (the mesh's name, and
// "@texture" for a look a texture gives it: "tree@snow_trees.glb") replaces the model made from
// the description; `cache` keeps the made ones by a hash of their description and the
// generator's version, so a start after the first reads them, and a changed description or
// generator makes them again.
struct ModelFolders {
    std::filesystem::path dropped;
    std::filesystem::path cache;
};

// One primitive of one model with its material: what one instanced draw shows.
struct ModelBatch {
    const ModelPrimitive* primitive = nullptr;
    const ModelMaterial* material = nullptr;
    const Model* model = nullptr;
};

// A model for every mesh of the descriptions. Meshes alike in their parts (a figure and its dead
// body) share one model and its batches.
class ModelLibrary {
public:
    // A dropped file that cannot be read is named in a warning and the made model is used; a
    // cache that cannot be written or read is made again (a warning too).
    static ModelLibrary load(const MeshLibrary& meshes, const ModelFolders& folders,
                             engine::Log& log);

    // The model of a mesh, the number of its first batch (its primitives follow in node order)
    // and a key of what it was made of (its description and the generator's version, or the
    // dropped file's bytes); nullptr for a mesh the library was not loaded with.
    const Model* model(const Mesh& mesh, std::size_t* firstBatch = nullptr,
                       std::uint64_t* key = nullptr) const;
    const std::vector<ModelBatch>& batches() const { return batches_; }

private:
    struct Entry {
        Model model;
        std::size_t firstBatch = 0;
        std::uint64_t key = 0;
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> byKey_;
    std::vector<ModelBatch> batches_;
};

}  // namespace client
