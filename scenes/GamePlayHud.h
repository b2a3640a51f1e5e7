#pragma once

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace game {
class InputControl;
class UIController;
}  // namespace game

namespace scenes {

// The campaign scene's screens under one root "Canvas": the HUD "Gameplay" with the touch
// buttons, the result panels "GameComplete" and "GameFail", the pause panel "GamePause", the
// "LoadingScreen" and the briefing "StartCameraUI" with its "Play" button. Buttons reach their
// operations by name paths such as "Canvas/GamePause/Resume".
struct GamePlayHud {
    engine::Object* canvas;
    engine::Object* gameplay;
    game::UIController* ui;
};

GamePlayHud buildGamePlayHud(engine::Runtime& runtime, game::InputControl& input);

// The briefing under `hud`'s canvas; `briefingCamera` carries the camera it shows the level
// with, `playCamera` the player's.
void buildBriefing(engine::Runtime& runtime, const GamePlayHud& hud, engine::Object& briefingCamera,
                   engine::Object& playCamera);

}  // namespace scenes
