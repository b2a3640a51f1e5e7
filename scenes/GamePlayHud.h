#pragma once

#include "engine/core/Template.h"
#include "engine/ui/Vec2.h"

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
// operations by name paths such as "Canvas/GamePause/Resume". The enemies' markers go under
// "Canvas/Gameplay/Markers", below the other widgets of the HUD and hidden with it.
struct GamePlayHud {
    engine::Object* canvas;
    engine::Object* gameplay;
    game::UIController* ui;
    engine::Object* markers;
};

GamePlayHud buildGamePlayHud(engine::Runtime& runtime, game::InputControl& input);

// Makes `fire` (a button) the touch fire control of `input`: held while pressed, a tap when a
// click comes without a press.
void bindFireButton(engine::Object& fire, game::InputControl& input);

// The crosshair under `off`, shown while the scope is off; the scope's dark surround and fine
// cross under `on`; both laid out on a canvas of `reference` units.
void buildSights(engine::Runtime& runtime, engine::Object& off, engine::Object& on,
                 engine::Vec2 reference);

// The parent of the enemies' markers, or nullptr in a scene without the campaign HUD.
engine::Object* findEnemyMarkers(const engine::Runtime& runtime);

// The marker floating above an enemy: 0 the icon, 0/0 the health frame with the health group,
// 0/0/0 the health image, 1 the detection group (hidden), 1/0 the detection image.
engine::Template enemyMarkerPanel();

// The briefing under `hud`'s canvas; `briefingCamera` carries the camera it shows the level
// with, `playCamera` the player's.
void buildBriefing(engine::Runtime& runtime, const GamePlayHud& hud, engine::Object& briefingCamera,
                   engine::Object& playCamera);

}  // namespace scenes
