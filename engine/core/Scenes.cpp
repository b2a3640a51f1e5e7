/*
 * Keeps scenes in a vector whose positions serve as their indices, found by a linear search on the
 * name.
 */
#include "engine/core/Scenes.h"

namespace engine {

void SceneRegistry::add(std::string name, SceneBuilder builder) {
    for (auto& entry : scenes_) {
        if (entry.name == name) {
            // Replaced in place so indices stay put: adding A, B, then A again leaves A at 0 and B
            // at 1.
            entry.builder = std::move(builder);
            return;
        }
    }
    scenes_.push_back({std::move(name), std::move(builder)});
}

std::optional<int> SceneRegistry::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

const std::string* SceneRegistry::nameAt(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    // Points into the vector, so a later add may invalidate it.
    return &scenes_[static_cast<std::size_t>(index)].name;
}

const SceneBuilder* SceneRegistry::builder(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &scenes_[static_cast<std::size_t>(index)].builder;
}

}  // namespace engine
