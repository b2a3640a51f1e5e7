#pragma once

namespace engine {
class Runtime;
}

namespace game {
class GamePlayController;
class InputControl;
class PlayerDamage;
}  // namespace game

namespace scenes {

// The hunting scene's screens under one root "Canvas": the on-screen controls "Controls" (fire,
// scope, camera, pause), the labels "Timer", "Targets", "Progress", "Score" and "Hit", the
// player's "Health" bar and "Blood" overlay, and the black cover "Blacky". It also gives the
// controller its pause-menu, hint and loading-overlay templates. Buttons are reached by name
// paths such as "Canvas/Controls/Pause" and, once open, "Canvas/PauseMenu/resume".
void buildHuntingHud(engine::Runtime& runtime, game::GamePlayController& controller,
                     game::InputControl& input, game::PlayerDamage& health);

}  // namespace scenes
