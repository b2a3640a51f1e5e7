#include "engine/core/Object.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

// The daily tasks: empty until the task list is built.
void buildDailyTasksPanel(const MainMenu& /*menu*/, engine::Object& /*panel*/) {}

}  // namespace scenes
