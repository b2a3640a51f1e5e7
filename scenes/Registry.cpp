#include "scenes/Registry.h"

#include "engine/core/Scenes.h"
#include "scenes/StartScene.h"

namespace scenes {

void registerAll(engine::SceneRegistry& registry) {
    registry.add("Start", buildStartScene);
}

}  // namespace scenes
