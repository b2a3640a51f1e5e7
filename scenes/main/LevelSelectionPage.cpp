#include <string>

#include "engine/core/Object.h"
#include "menus/UIManager.h"
#include "opponents/Animals.h"
#include "opponents/EnemyRank.h"
#include "scenes/HuntLayout.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

// The "Sniper" missions of the season chosen on the season page ("GPSeason"), with the animal
// each mission hunts: the picture named after the animal whose rank is the mission's target.
void buildLevelSelectionPage(const MainMenu& menu, engine::Object& page) {
    game::UIManager& missions = buildMissionList(menu, page, "", "Season Missions");
    missions.TARGET_IMG = ui::picture(page, "TargetImage", {-410, 185}, {195, 130});
    for (const game::Animals kind :
         {game::Animals::Deer, game::Animals::Bear, game::Animals::Rhino, game::Animals::Rabit}) {
        const std::string animal(game::animalName(kind));
        missions.TargetSprites.emplace_back(std::string(game::rankName(rankOf(kind))),
                                            engine::makeSprite(animal));
    }
}

}  // namespace scenes
