#include "engine/core/Object.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

// The items and upgrades: a placeholder title until the items are built.
void buildPlayerStorePage(const MainMenu& menu, engine::Object& page) {
    ui::label(page, "Title", {0, 250}, {600, 60}, "Items", 36);
    backButton(menu, page);
}

}  // namespace scenes
