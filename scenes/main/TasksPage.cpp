#include "engine/core/Object.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

// The tasks page around its two sub-panels.
void buildTasksPage(const MainMenu& menu, engine::Object& page) {
    ui::label(page, "Title", {0, 250}, {600, 60}, "Tasks", 36);
    backButton(menu, page);
}

}  // namespace scenes
