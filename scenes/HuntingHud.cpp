/*
 * Builds the hunt's canvas and wires it to the gameplay controller, the touch input and the
 * player's health, which are given the widgets they work with. The controls, labels and overlays
 * are created at once, while the pause menu, the hint and the loading screen are handed to the
 * controller as templates whose build functions run later. Creation order is drawing order: what
 * is built later lies over what was built before it.
 */
#include "scenes/HuntingHud.h"

#include <string>

#include "controls/InputControl.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SaveStatusLabel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/PauseMenu.h"
#include "hud/ScopeHidden.h"
#include "menus/PopUp.h"
#include "mission/GamePlayController.h"
#include "mission/Loading.h"
#include "opponents/PlayerDamage.h"
#include "scenes/GamePlayHud.h"
#include "scenes/LookSpeedRow.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

namespace {

using game::GamePlayController;

constexpr engine::Vec2 kButton{150, 56};
constexpr engine::Vec2 kLine{360, 32};

engine::Template pauseMenuTemplate() {
    return {"PauseMenu", [](engine::Object& root) {
                root.addComponent<engine::RectTransform>().stretch();
                root.addComponent<engine::Image>().setColor(engine::Color{0, 0, 0, 0.6f});
                root.addComponent<engine::AudioSource>().bus = engine::AudioBus::Interface;
                root.addComponent<engine::PointerPanel>();
                auto& menu = root.addComponent<game::PauseMenu>();
                menu.click = engine::makeAudioClip("click", 0.1f);
                ui::label(root, "Title", {0, 200}, {400, 50}, "Paused", 36);
                buildLookSpeedRow(root, {0, 80});
                // The three buttons land at x -180, 0 and 180; at 150 wide each, a step of 180
                // leaves a gap of 30.
                float x = -180;
                for (const char* name : {"resume", "replay", "main"}) {
                    // One string is the object's name, its caption and the argument of
                    // ClickButton, so renaming a button also changes its path and what the menu is
                    // told.
                    ui::button(root, name, {x, -80}, kButton, name,
                               ui::call(menu, &game::PauseMenu::ClickButton, std::string(name)));
                    x += 180;
                }
            }};
}

// The hint of the first hunt: the menus' pop-up with its texts in. Its "sens" action lets the
// hunt's timer run again.
engine::Template hintTemplate() {
    engine::Template popUp = popUpTemplate();
    // The lambda takes over the pop-up's own build function, because the local template is gone by
    // the time the hint is opened. The build has to run first: the search below finds the PopUp it
    // creates.
    return {popUp.name, [build = std::move(popUp.build)](engine::Object& root) {
                build(root);
                if (auto* hint = root.getComponentInChildren<game::PopUp>(true)) {
                    hint->setPopUp("Sensitivity Option",
                                   "*You can change the Aiming Sensitivity in Pause Menu", "OK",
                                   "sens");
                }
            }};
}

engine::Template loadingTemplate() {
    return {"Loading...", [](engine::Object& root) {
                root.addComponent<engine::RectTransform>().stretch();
                root.addComponent<engine::Image>().setColor(engine::Color::black());
                auto& loading = root.addComponent<game::Loading>();
                loading.bar = ui::bar(root, "LoadingBar", {0, -260}, {600, 24}, 0);
            }};
}

void buildControls(engine::Object& canvas, GamePlayController& controller,
                   game::InputControl& input) {
    engine::Object& controls = ui::cover(canvas, "Controls");
    // Sights and buttons hang under this one object, so the controller can reach all the controls
    // through it.
    controller.ControllerObj = controls;
    // The sights first, so the buttons lie over the scope's dark surround.
    engine::Object& off = ui::cover(controls, "ScopeOff");
    input.ScopeZoomOff = off;
    engine::Object& on = ui::cover(controls, "ScopeOn");
    // Only "ScopeOff" starts active, so the hunt opens with the unscoped sights. The input gets
    // both covers.
    on.setActive(false);
    input.ScopeZoomOn = on;
    buildSights(controls.runtime(), off, on, ui::kReference);
    // The click handler is empty on purpose: firing is connected by bindFireButton, not by a
    // click. The column of three steps by 70 with buttons 56 high, which leaves 14 between them.
    bindFireButton(ui::button(controls, "Fire", {540, -260}, kButton, "Fire", [] {}), input);
    ui::button(controls, "Scope", {540, -190}, kButton, "Scope",
               ui::call(input, &game::InputControl::Zooming));
    ui::button(controls, "Camera", {540, -120}, kButton, "Camera",
               ui::call(input, &game::InputControl::SwithcCamera));
    ui::button(controls, "Pause", {560, 320}, {110, 50}, "Pause",
               ui::call(controller, &GamePlayController::Hud, std::string("pause")));
}

void buildLabels(engine::Object& canvas, GamePlayController& controller,
                 game::PlayerDamage& health) {
    controller.GameTimerTxt = ui::label(canvas, "Timer", {0, 320}, kLine, "", 30);
    // The timer and the target count carry ScopeHidden; the score, the hit text and the save
    // warning do not.
    controller.GameTimerTxt->object().addComponent<game::ScopeHidden>();
    // One line under the timer, as wide as the message it may have to show.
    engine::Text& saveWarning = ui::label(canvas, "SaveWarning", {0, 282}, {900, 30}, "", 22);
    saveWarning.bestFit = true;
    saveWarning.object().addComponent<engine::SaveStatusLabel>().label = saveWarning;
    controller.targetText = ui::label(canvas, "Targets", {-420, 320}, {400, 40}, "", 26);
    controller.targetText->object().addComponent<game::ScopeHidden>();
    controller.scoreTxt = ui::label(canvas, "Score", {400, 320}, {200, 40}, "Score 0", 26);
    controller.hitText = ui::label(canvas, "Hit", {0, 140}, kLine, "", 30);
    health.HealthBar = ui::bar(canvas, "Health", {-460, 275}, {300, 22});
    // The caption shares the bar's rectangle and is created after it, so the text lies on the bar.
    ui::label(canvas, "HealthCaption", {-460, 275}, {300, 22}, "Health", 16).raycastTarget = false;
    engine::Image& blood = ui::image(canvas, "Blood", {}, ui::kReference);
    blood.setColor(engine::Color{0.6f, 0, 0, 0.5f});
    // The overlay starts invisible through its fade alpha, while its colour keeps an alpha of 0.5
    // of its own.
    blood.setFadeAlpha(0);
    // The image spans the whole reference area and lies over the buttons, so as a raycast target
    // it would take their touches.
    blood.raycastTarget = false;
    health.bloodEffect = blood;
    // Created last, so the black cover lies over the controls, the labels and the blood. It too
    // lets touches through.
    engine::Image& blacky = ui::image(canvas, "Blacky", {}, ui::kReference);
    blacky.setColor(engine::Color::black());
    blacky.raycastTarget = false;
    controller.blacky = blacky;
}

}  // namespace

void buildHuntingHud(engine::Runtime& runtime, GamePlayController& controller,
                     game::InputControl& input, game::PlayerDamage& health) {
    engine::Object& canvas = runtime.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::RectTransform>().stretch();
    controller.CanvasObj = canvas;
    // The controls come before the labels, since buildLabels ends with the two full-screen
    // overlays that must cover them.
    buildControls(canvas, controller, input);
    buildLabels(canvas, controller, health);
    controller.pauseMenu = pauseMenuTemplate();
    controller.PopObj = hintTemplate();
    controller.LoadingObj = loadingTemplate();
}

}  // namespace scenes
