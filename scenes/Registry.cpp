#include "scenes/Registry.h"

#include "engine/core/Scenes.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LoaderScene.h"
#include "scenes/MainPlaceholderScene.h"
#include "scenes/StartUpScene.h"

namespace scenes {

// Build order fixes the indices: the start-up scene is 0 and loads 1, the loader.
void registerAll(engine::SceneRegistry& registry) {
    registry.add("StartUp", buildStartUpScene);
    registry.add("Loader", buildLoaderScene);
    registry.add("Main", buildMainPlaceholderScene);
    registry.add("GamePlay", buildGamePlayScene);
    // The result screens return to the menu under this name; until the menus land it is the
    // same placeholder as "Main".
    registry.add("MainMenuQuill", buildMainPlaceholderScene);
}

}  // namespace scenes
