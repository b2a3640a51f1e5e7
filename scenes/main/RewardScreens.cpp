/*
 * Builds the two result screens shown after a hunt and gives them to the controller as templates.
 * Both come from one function and carry the same GameUp component, with a flag deciding which
 * widgets exist and which method the main button calls. The component's fields are filled as the
 * widgets are made, so those belonging to a won hunt are left unassigned on the failure screen.
 */
#include <string>

#include "ads/AdSettings.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/GameController.h"
#include "menus/GameUp.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

namespace {

constexpr engine::Vec2 kPanel{760, 520};
constexpr engine::Vec2 kValue{200, 36};

// Adds a caption and its value label on one line, and returns only the value, which starts at "0"
// until it is overwritten. The caption's object name is derived from the value's, so names must
// differ within a panel.
engine::Text& row(engine::Object& panel, const char* name, const char* caption, float y) {
    ui::label(panel, std::string(name) + "Caption", {-140, y}, {260, 36}, caption);
    return ui::label(panel, name, {140, y}, kValue, "0");
}

// One panel serves both outcomes; `won` adds the rewards, the experience bar and the double
// button, and its button collects instead of continuing.
engine::Template resultScreen(bool won) {
    // The flag is captured by value because the template runs after this function has returned.
    return {won ? "GameUp" : "GameOver", [won](engine::Object& root) {
                root.addComponent<engine::RectTransform>().stretch();
                root.addComponent<engine::Image>().setColor(engine::Color{0, 0, 0, 0.7f});
                auto& screen = root.addComponent<game::GameUp>();
                engine::Object& panel = ui::image(root, "Panel", {}, kPanel).object();
                ui::label(panel, "Title", {0, 220}, {600, 50},
                          won ? "Hunt Complete" : "Hunt Failed", 36);
                // Rows are 45 apart at fixed heights: 140, 95, 50 and 5. On a failed hunt the top
                // two are skipped and the bonus and score keep their places.
                if (won) {
                    screen.LevelRewardCash = row(panel, "Cash", "Cash", 140);
                    screen.LevelRewardGold = row(panel, "Gold", "Gold", 95);
                }
                screen.BonusRewardCash = row(panel, "Bonus", "Bonus Cash", 50);
                screen.ScoreTxt = row(panel, "Score", "Score", 5);
                if (won) {
                    screen.XPReward = ui::label(panel, "Level", {-250, -60}, {140, 36}, "LvL");
                    screen.xpBar = ui::bar(panel, "XpBar", {40, -60}, {360, 18}, 0);
                    screen.XPNeededTxt = ui::label(panel, "XpNeeded", {40, -95}, kValue);
                    screen.LvLParticles = ui::burst(panel, "LevelUp", {-250, -60}, kLevelUpBurst);
                }
                // Doubling is paid by a rewarded video: without ads, Collect stands alone.
                const bool doubles = won && game::AdSettings::on(root.runtime());
                // The ad setting is read when the screen is created, not when the menu is built.
                // With doubling, the buttons sit at -150 and 150 and leave a gap of 80; without
                // it, Collect moves to the centre.
                if (doubles) {
                    ui::button(panel, "Double", {-150, -190}, {220, 60}, "Double Reward",
                               ui::call(screen, &game::GameUp::doublerewardBtn));
                }
                if (won) {
                    engine::Object& box = ui::box(panel, "MessageBox", {0, -140}, {600, 36});
                    screen.messageBoxText = ui::label(box, "Text", {}, {600, 36});
                    // The box is hidden only after its label exists and is stored, so a message
                    // can be set and the box activated later without building anything.
                    box.setActive(false);
                    screen.messageBox = box;
                }
                // Both branches yield a button object, so the component holds its main button in
                // the same field whatever the outcome.
                screen.CollectButtton =
                    won ? ui::button(panel, "Collect", {doubles ? 150.0f : 0.0f, -190}, {220, 60},
                                     "Collect", ui::call(screen, &game::GameUp::collectReward))
                        : ui::button(panel, "Continue", {0, -190}, {220, 60}, "Continue",
                                     ui::call(screen, &game::GameUp::Continue));
            }};
}

}  // namespace

// The result screens after a hunt, which the controller opens from "GameStatus".
void buildRewardScreens(const MainMenu& menu) {
    menu.controller.GameUp = resultScreen(true);
    menu.controller.GameOver = resultScreen(false);
}

}  // namespace scenes
