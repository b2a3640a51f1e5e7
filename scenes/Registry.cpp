#include "scenes/Registry.h"

#include "engine/core/Scenes.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LeaderboardScene.h"
#include "scenes/LoaderScene.h"
#include "scenes/StartUpScene.h"
#include "scenes/main/MainScene.h"

namespace scenes {

// Build order fixes the indices: the start-up scene is 0 and loads 1, the loader.
void registerAll(engine::SceneRegistry& registry) {
    registry.add("StartUp", buildStartUpScene);
    registry.add("Loader", buildLoaderScene);
    registry.add("Main", buildMainScene);
    // The menu's leaderboard button loads build index 3; everything else loads by name.
    registry.add("Leaderboard", buildLeaderboardScene);
    registry.add("GamePlay", buildGamePlayScene);
    // The result screens return to the menu under this name.
    registry.add("MainMenuQuill", buildMainScene);
}

}  // namespace scenes
