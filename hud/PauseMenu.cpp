/*
 * Carries out the pause menu's buttons by name, passing the choice to the gameplay controller, and
 * then destroys the menu's own object.
 */
#include "hud/PauseMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "mission/GamePlayController.h"
#include "profile/ProfileKeys.h"

namespace game {

void PauseMenu::ClickButton(const std::string& name) {
    if (runtime().preferences().getString(keys::Sounds) == "True" && click) {
        if (auto* source = object().getComponent<engine::AudioSource>()) source->playOneShot(click);
    }
    GamePlayController* controller = GamePlayController::find(runtime());
    if (name == "resume") {
        if (controller) controller->setPauseStatus(false);
        // Set outside the controller check, so time runs again even when no controller is found.
        runtime().setTimeScale(1);
    } else if (name == "replay" || name == "main") {
        runtime().setTimeScale(1);
        if (controller) controller->pauseButtonsAction(name);
    }
    // Reached for every name; an unknown one closes the menu without touching the time scale.
    runtime().destroy(object());
}

const engine::Methods& PauseMenu::methods() const {
    static const engine::Methods table{
        engine::method("ClickButton", &PauseMenu::ClickButton),
    };
    return table;
}

}  // namespace game
