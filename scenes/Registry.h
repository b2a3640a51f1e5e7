#pragma once

namespace engine {
class SceneRegistry;
}

namespace scenes {

// Adds every scene of the game in build order; build index 0 is the one a run starts with.
void registerAll(engine::SceneRegistry& registry);

}  // namespace scenes
