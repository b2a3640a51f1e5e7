/*
 * Lays out a static page: labels whose numbers are read once from the preferences while building,
 * and a button that loads "Main".
 */
#include "scenes/LeaderboardScene.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "profile/ProfileKeys.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

void buildLeaderboardScene(engine::Runtime& runtime) {
    // This object needs a name to live until the function returns; as an unnamed temporary it
    // would end before the canvas is created.
    engine::Runtime::Construction building(runtime);
    engine::Object& canvas = runtime.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::RectTransform>().stretch();
    const auto& prefs = runtime.preferences();
    ui::label(canvas, "Title", {0, 250}, {600, 70}, "Leaderboard", 48);
    ui::label(canvas, "Score", {0, 80}, {600, 50},
              "Score: " + std::to_string(prefs.getInt(game::keys::PlayerScore)), 30);
    ui::label(canvas, "Level", {0, 10}, {600, 50},
              "Level: " + std::to_string(prefs.getInt(game::keys::CurrLvl)), 30);
    // The callback keeps a reference, so the runtime must outlive the button.
    ui::button(canvas, "Back", {0, -200}, {240, 64}, "Back",
               [&runtime] { runtime.loadScene("Main"); });
}

}  // namespace scenes
