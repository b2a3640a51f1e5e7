#include "engine/core/Object.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

// The missions of a hunting season: a placeholder title until the season missions are built.
void buildLevelSelectionPage(const MainMenu& menu, engine::Object& page) {
    ui::label(page, "Title", {0, 250}, {600, 60}, "Season Missions", 36);
    backButton(menu, page);
}

}  // namespace scenes
