#include "engine/core/Object.h"
#include "menus/UIManager.h"
#include "scenes/main/MenuPages.h"

namespace scenes {

// The "Sniper" missions of the season chosen on the season page ("GPSeason").
void buildLevelSelectionPage(const MainMenu& menu, engine::Object& page) {
    buildMissionList(menu, page, "", "Season Missions");
}

}  // namespace scenes
