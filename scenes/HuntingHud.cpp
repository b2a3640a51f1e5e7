#include "scenes/HuntingHud.h"

#include <string>

#include "controls/InputControl.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SaveStatusLabel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/PauseMenu.h"
#include "menus/PopUp.h"
#include "mission/GamePlayController.h"
#include "mission/Loading.h"
#include "opponents/PlayerDamage.h"
#include "scenes/GamePlayHud.h"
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
                root.addComponent<engine::AudioSource>();
                auto& menu = root.addComponent<game::PauseMenu>();
                menu.click = engine::makeAudioClip("click", 0.1f);
                ui::label(root, "Title", {0, 200}, {400, 50}, "Paused", 36);
                ui::label(root, "SensitivityLabel", {0, 110}, kLine, "Aiming Sensitivity");
                engine::Slider& slider = ui::slider(root, "Sensitivity", {0, 60}, {400, 30});
                slider.setRange(0.2f, 4);
                slider.onValueChanged().addListener(
                    [target = engine::Ref<game::PauseMenu>(menu)](float value) {
                        if (target) target->setValue(value);
                    });
                menu.SensitivitySlider = slider;
                float x = -180;
                for (const char* name : {"resume", "replay", "main"}) {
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
    controller.ControllerObj = controls;
    bindFireButton(ui::button(controls, "Fire", {540, -260}, kButton, "Fire", [] {}), input);
    ui::button(controls, "Scope", {540, -190}, kButton, "Scope",
               ui::call(input, &game::InputControl::Zooming));
    ui::button(controls, "Camera", {540, -120}, kButton, "Camera",
               ui::call(input, &game::InputControl::SwithcCamera));
    input.ScopeZoomOff = ui::box(controls, "ScopeOff", {}, {});
    engine::Object& on = ui::box(controls, "ScopeOn", {}, {});
    on.setActive(false);
    input.ScopeZoomOn = on;
    ui::button(controls, "Pause", {560, 320}, {110, 50}, "Pause",
               ui::call(controller, &GamePlayController::Hud, std::string("pause")));
}

void buildLabels(engine::Object& canvas, GamePlayController& controller,
                 game::PlayerDamage& health) {
    controller.GameTimerTxt = ui::label(canvas, "Timer", {0, 320}, kLine, "", 30);
    // One line under the timer, as wide as the message it may have to show.
    engine::Text& saveWarning = ui::label(canvas, "SaveWarning", {0, 282}, {900, 30}, "", 22);
    saveWarning.bestFit = true;
    saveWarning.object().addComponent<engine::SaveStatusLabel>().label = saveWarning;
    controller.targetText = ui::label(canvas, "Targets", {-500, 320}, {120, 40}, "", 30);
    controller.progressTxt = ui::label(canvas, "Progress", {-460, 285}, kLine);
    controller.scoreTxt = ui::label(canvas, "Score", {420, 320}, {120, 40}, "0", 30);
    controller.hitText = ui::label(canvas, "Hit", {0, 140}, kLine, "", 30);
    health.HealthBar = ui::bar(canvas, "Health", {-460, 250}, {300, 16});
    engine::Image& blood = ui::image(canvas, "Blood", {}, ui::kReference);
    blood.setColor(engine::Color{0.6f, 0, 0, 0.5f});
    blood.setFadeAlpha(0);
    blood.raycastTarget = false;
    health.bloodEffect = blood;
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
    buildControls(canvas, controller, input);
    buildLabels(canvas, controller, health);
    controller.pauseMenu = pauseMenuTemplate();
    controller.PopObj = hintTemplate();
    controller.LoadingObj = loadingTemplate();
}

}  // namespace scenes
