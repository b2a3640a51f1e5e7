#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "menus/TutorialGame.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

namespace {

struct Step {
    const char* name;
    const char* text;
    const char* button;
    const char* next;
};

constexpr Step kSteps[] = {
    {"step_1", "Welcome to Dunmere! Arm yourself in the Gun Store first.", "Next", "step_2"},
    {"step_2", "Then open Campaign, pick a mission and press Play.", "Got it", "End"},
};

}  // namespace

// The first-start tutorial, over the lower part of the main menu until its last step is done.
void buildTutorial(const MainMenu& menu) {
    engine::Object& panel = ui::image(menu.canvas, "Tutorial", {0, -250}, {720, 180}).object();
    panel.addComponent<engine::CanvasGroup>();
    auto& tutorial = panel.addComponent<game::TutorialGame>();
    for (const Step& step : kSteps) {
        engine::Object& holder = ui::cover(panel, step.name);
        ui::label(holder, "Text", {0, 35}, {680, 80}, step.text, 20);
        ui::button(holder, "Button", {0, -50}, {200, 56}, step.button,
                   ui::call(tutorial, &game::TutorialGame::OpenStep, std::string(step.next)));
        tutorial.Steps.emplace_back(holder);
    }
}

}  // namespace scenes
