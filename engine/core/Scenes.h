#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

using SceneBuilder = std::function<void(Runtime&)>;

// Scenes by name, with build indices in the order they were added.
class SceneRegistry {
public:
    void add(std::string name, SceneBuilder builder);
    std::optional<int> indexOf(std::string_view name) const;
    const std::string* nameAt(int index) const;
    const SceneBuilder* builder(int index) const;
    int count() const { return static_cast<int>(scenes_.size()); }

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Entry> scenes_;
};

// A background scene load: progress rises over a few frames, then the scene replaces the
// current one at the end of a frame and `isDone` turns true.
struct SceneLoad {
    int sceneIndex = -1;
    float progress = 0;
    bool isDone = false;
};

}  // namespace engine
