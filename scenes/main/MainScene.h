#pragma once

#include <string>

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace game {
class ButtonClickActions;
class GameController;
}  // namespace game

namespace scenes {

// What every page builder of the main menu gets: the controller, the button dispatcher and the
// canvas. Pages are built in the order of GameController::kPages, after the header and the
// pop-up template, so a page may look the controller's other parts up by name.
struct MainMenu {
    engine::Runtime& runtime;
    game::GameController& controller;
    game::ButtonClickActions& buttons;
    engine::Object& canvas;
};

// The main menu: registered as "Main" and as "MainMenuQuill".
void buildMainScene(engine::Runtime& runtime);

}  // namespace scenes
