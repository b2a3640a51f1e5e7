#include "engine/core/Object.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

// The achievements: empty until the achievement list is built.
void buildAchievementsPanel(const MainMenu& /*menu*/, engine::Object& /*panel*/) {}

}  // namespace scenes
