#include "app/UiCommands.h"

#include "app/CommandError.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

void clickButton(engine::Object& object) {
    auto* button = object.getComponent<engine::Button>();
    if (!button) throw CommandError("no Button on '" + object.name() + "'");
    // A player cannot press a locked or hidden button either; say so rather than do nothing.
    if (!button->isInteractable()) {
        throw CommandError("the Button on '" + object.name() + "' is not interactable");
    }
    button->click();
}

std::string labelText(const engine::Object& object) {
    const auto* label = object.getComponent<engine::Text>();
    if (!label) throw CommandError("no Text on '" + object.name() + "'");
    return label->text();
}

}  // namespace app
