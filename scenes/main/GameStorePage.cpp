#include "engine/core/Object.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

// The pack store: a placeholder title until the packs are built.
void buildGameStorePage(const MainMenu& menu, engine::Object& page) {
    ui::label(page, "Title", {0, 250}, {600, 60}, "Store", 36);
    backButton(menu, page);
}

}  // namespace scenes
