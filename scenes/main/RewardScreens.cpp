#include "scenes/main/MenuPages.h"

namespace scenes {

// The result screens after a hunting mission (GameController::GameUp and GameOver). None is
// built yet: the fields stay empty and the menu opens the mission selection without one.
void buildRewardScreens(const MainMenu& /*menu*/) {}

}  // namespace scenes
