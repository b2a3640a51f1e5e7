/*
 * Builds the settings page with its music and sound switches, each forwarding its new value to a
 * setter of the shared ButtonClickActions, which also keeps a reference to the switch.
 */
#include "menus/ButtonClickActions.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

namespace {

engine::Toggle& settingToggle(engine::Object& page, std::string name, float y, std::string caption,
                              game::ButtonClickActions& buttons,
                              void (game::ButtonClickActions::*set)(bool)) {
    engine::Toggle& toggle =
        ui::toggle(page, std::move(name), {0, y}, {400, 70}, std::move(caption));
    // The listener holds an engine::Ref and tests it before the call, so a toggle that outlives
    // the component does nothing. The setter comes in as a member pointer, which lets both
    // switches share this function.
    toggle.onValueChanged().addListener([target = engine::Ref(buttons), set](bool on) {
        if (target) (target.get()->*set)(on);
    });
    return toggle;
}

}  // namespace

void buildSettingsPage(const MainMenu& menu, engine::Object& page) {
    ui::label(page, "Title", {0, 250}, {600, 60}, "Settings", 36);
    menu.buttons.Musics = settingToggle(page, "Music", 100, "Music", menu.buttons,
                                        &game::ButtonClickActions::setMusic);
    menu.buttons.Sounds = settingToggle(page, "Sound", 0, "Sound Effects", menu.buttons,
                                        &game::ButtonClickActions::setSound);
    backButton(menu, page);
}

}  // namespace scenes
