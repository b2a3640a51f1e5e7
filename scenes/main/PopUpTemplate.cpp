/*
 * Defines the question pop-up as a template and hands it to the game controller, so nothing is put
 * on screen while the menu is being built. When the template runs, its PopUp component is added
 * before the panel, because the two buttons bind to its methods and the texts are stored in its
 * fields.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerPanel.h"
#include "engine/ui/RectTransform.h"
#include "menus/GameController.h"
#include "menus/PopUp.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

namespace {

// Children are placed from the panel's middle: texts 660 wide leave a margin of 20 on either side,
// and the two buttons, 200 wide at -110 and 110, leave a gap of 20 between them.
constexpr engine::Vec2 kPanel{700, 360};

}  // namespace

// A dimmed full-screen shade that takes every press, with the question panel in its middle:
// title, body, the action button and a close button.
engine::Template popUpTemplate() {
    return {"PopUp", [](engine::Object& root) {
                root.addComponent<engine::RectTransform>().stretch();
                root.addComponent<engine::Image>().setColor(engine::Color{0, 0, 0, 0.6f});
                root.addComponent<engine::AudioSource>().bus = engine::AudioBus::Interface;
                root.addComponent<engine::PointerPanel>();
                auto& popUp = root.addComponent<game::PopUp>();
                popUp.clicked = engine::makeAudioClip("click", 0.1f);
                popUp.popupSound = engine::makeAudioClip("popup", 0.3f);
                engine::Object& panel = ui::image(root, "Panel", {}, kPanel).object();
                popUp.title = ui::label(panel, "Title", {0, 135}, {660, 50}, "", 30);
                popUp.msg = ui::label(panel, "Message", {0, 20}, {660, 150}, "", ui::kSmallFont);
                engine::Object& action = ui::button(panel, "Action", {-110, -125}, {200, 64}, "",
                                                    ui::call(popUp, &game::PopUp::PopUpAction));
                // Title, message and action caption start empty and are kept as references, so one
                // template can serve different questions.
                popUp.buttonText =
                    action.transform().find("Label")->object().getComponent<engine::Text>();
                ui::button(panel, "Close", {110, -125}, {200, 64}, "Close",
                           ui::call(popUp, &game::PopUp::closePopUp));
            }};
}

void buildPopUpTemplate(const MainMenu& menu) {
    menu.controller.popup = popUpTemplate();
}

}  // namespace scenes
