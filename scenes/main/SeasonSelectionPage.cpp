#include "engine/core/Object.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

// The hunting seasons: a placeholder title until the season chooser is built.
void buildSeasonSelectionPage(const MainMenu& menu, engine::Object& page) {
    ui::label(page, "Title", {0, 250}, {600, 60}, "Hunting Seasons", 36);
    backButton(menu, page);
}

}  // namespace scenes
