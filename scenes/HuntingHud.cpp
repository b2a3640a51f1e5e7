#include "scenes/HuntingHud.h"

#include <string>

#include "controls/InputControl.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "mission/GamePlayController.h"
#include "mission/Loading.h"
#include "mission/PauseMenu.h"
#include "opponents/PlayerDamage.h"
#include "scenes/UiParts.h"

namespace scenes {

namespace {

using game::GamePlayController;

engine::Template pauseMenuTemplate() {
    return {"PauseMenu", [](engine::Object& root) {
                engine::Runtime& runtime = root.runtime();
                root.addComponent<engine::RectTransform>().stretch();
                root.addComponent<engine::AudioSource>();
                auto& menu = root.addComponent<game::PauseMenu>();
                menu.click = engine::makeAudioClip("click", 0.2f);
                const engine::Ref<game::PauseMenu> target(menu);
                label(runtime, root, "Title", {0, 220}).setText("Paused");
                label(runtime, root, "SensitivityLabel", {0, 120}).setText("Aiming Sensitivity");
                engine::Object& sliderObject = runtime.createObject("Sensitivity", &root);
                place(sliderObject, {0, 60}, {500, 30});
                auto& slider = sliderObject.addComponent<engine::Slider>();
                slider.setRange(0.2f, 4);
                slider.onValueChanged().addListener([target](float value) {
                    if (target) target->setValue(value);
                });
                menu.SensitivitySlider = slider;
                float x = -260;
                for (const char* name : {"resume", "replay", "main"}) {
                    button(runtime, root, name, {x, -120}, [target, name] {
                        if (target) target->ClickButton(name);
                    });
                    x += 260;
                }
            }};
}

// The hint pop-up: its button lets the mission timer run and closes it.
engine::Template hintTemplate() {
    return {"PopUp", [](engine::Object& root) {
                engine::Runtime& runtime = root.runtime();
                root.addComponent<engine::RectTransform>().sizeDelta = {800, 420};
                root.addComponent<engine::Image>();
                label(runtime, root, "Title", {0, 140});
                label(runtime, root, "Message", {0, 40});
                const engine::Ref<engine::Object> self(root);
                button(runtime, root, "Button", {0, -130}, [self] {
                    if (!self) return;
                    engine::Runtime& owner = self->runtime();
                    if (auto* controller = GamePlayController::find(owner)) {
                        controller->setPauseStatus(false);
                    }
                    owner.destroy(*self.get());
                });
            }};
}

engine::Template loadingTemplate() {
    return {"Loading...", [](engine::Object& root) {
                root.addComponent<engine::RectTransform>().stretch();
                auto& loading = root.addComponent<game::Loading>();
                engine::Image& progress = bar(root.runtime(), root, "LoadingBar", {0, -260});
                progress.setFillAmount(0);
                loading.bar = progress;
            }};
}

void buildControls(engine::Runtime& runtime, engine::Object& canvas, GamePlayController& controller,
                   game::InputControl& input) {
    engine::Object& controls = panel(runtime, canvas, "Controls", true);
    controller.ControllerObj = controls;
    const engine::Ref<game::InputControl> control(input);
    button(runtime, controls, "Fire", {760, -300}, [control] {
        if (control) control->FireButton(true);
    });
    button(runtime, controls, "Scope", {760, -180}, [control] {
        if (control) control->Zooming();
    });
    button(runtime, controls, "Camera", {760, -60}, [control] {
        if (control) control->SwithcCamera();
    });
    input.ScopeZoomOff = runtime.createObject("ScopeOff", &controls);
    engine::Object& on = runtime.createObject("ScopeOn", &controls);
    on.setActive(false);
    input.ScopeZoomOn = on;
    button(runtime, controls, "Pause", {820, 480},
           [target = engine::Ref<GamePlayController>(controller)] {
               if (target) target->Hud("pause");
           });
}

void buildLabels(engine::Runtime& runtime, engine::Object& canvas, GamePlayController& controller,
                 game::PlayerDamage& health) {
    controller.GameTimerTxt = label(runtime, canvas, "Timer", {0, 480});
    controller.targetText = label(runtime, canvas, "Targets", {-700, 480});
    controller.progressTxt = label(runtime, canvas, "Progress", {-700, 440});
    controller.scoreTxt = label(runtime, canvas, "Score", {700, 440});
    controller.hitText = label(runtime, canvas, "Hit", {0, 200});
    health.HealthBar = bar(runtime, canvas, "Health", {-700, 400});
    engine::Image& blood = filledImage(runtime, canvas, "Blood", {}, {1920, 1080}, 1);
    blood.setColor(engine::Color::red());
    blood.setFadeAlpha(0);
    blood.raycastTarget = false;
    health.bloodEffect = blood;
    engine::Image& blacky = filledImage(runtime, canvas, "Blacky", {}, {1920, 1080}, 1);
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
    buildControls(runtime, canvas, controller, input);
    buildLabels(runtime, canvas, controller, health);
    controller.pauseMenu = pauseMenuTemplate();
    controller.PopObj = hintTemplate();
    controller.LoadingObj = loadingTemplate();
}

}  // namespace scenes
