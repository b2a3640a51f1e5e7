#include "engine/core/Object.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

void buildMissionSelectionPage(const MainMenu& menu, engine::Object& page) {
    ui::label(page, "Title", {0, 250}, {600, 60}, "Missions", 36);
    backButton(menu, page);
}

}  // namespace scenes
