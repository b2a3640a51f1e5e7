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

// The card hides the whole bottom row of the menu, so no caption shows cut in half beneath it.
constexpr engine::Vec2 kPlace{0, -240};
constexpr engine::Vec2 kSize{1000, 240};

}  // namespace

// The first-start tutorial, over the lower part of the main menu until its last step is done.
// Each step is its own opaque card, so the menu does not show through it and nothing is left
// on screen once the last step closes.
void buildTutorial(const MainMenu& menu) {
    engine::Object& panel = ui::box(menu.canvas, "Tutorial", kPlace, kSize);
    panel.addComponent<engine::CanvasGroup>();
    auto& tutorial = panel.addComponent<game::TutorialGame>();
    for (const Step& step : kSteps) {
        engine::Image& card = ui::image(panel, step.name, {}, kSize);
        card.setColor(engine::Color::fromBytes(30, 38, 50));
        engine::Object& holder = card.object();
        ui::label(holder, "Text", {0, 50}, {680, 80}, step.text, 20);
        // Above the bottom banner ad, which covers the card's lowest 50 units.
        ui::button(holder, "Button", {0, -25}, {200, 56}, step.button,
                   ui::call(tutorial, &game::TutorialGame::OpenStep, std::string(step.next)));
        tutorial.Steps.emplace_back(holder);
    }
}

}  // namespace scenes
