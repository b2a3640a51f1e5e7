/*
 * Builds the canvas of a gameplay scene in code: scope views, labels, damage marks and touch
 * controls on the HUD, and the result, pause and loading panels beside it. buildGamePlayHud runs
 * the builders in turn, and they leave references to what they made in UIController and
 * InputControl, through which it is changed later. The order of creation is the order of siblings,
 * and so decides what lies over what. Button actions hold a Ref and test it before the call.
 * buildBriefing adds to a finished HUD, while enemyMarkerPanel is a separate template for the
 * markers.
 */
#include "scenes/GamePlayHud.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "controls/InputControl.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Palette.h"
#include "engine/ui/PointerPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SaveStatusLabel.h"
#include "engine/ui/Text.h"
#include "hud/DamageDirection.h"
#include "hud/HitMarker.h"
#include "hud/ScopeHidden.h"
#include "hud/ScopePicture.h"
#include "hud/UIController.h"
#include "menus/Message_Popup.h"
#include "scenes/LookSpeedRow.h"

namespace scenes {

namespace {

using game::UIController;

// Must match the names buildGamePlayHud gives to the canvas, the HUD panel and the marker layer;
// renaming one of them there makes findEnemyMarkers miss the layer.
constexpr std::string_view kMarkersPath = "Canvas/Gameplay/Markers";
constexpr engine::Vec2 kMarkerSize{120, 40};
constexpr engine::Vec2 kIconSize{40, 40};
constexpr engine::Vec2 kHealthSize{80, 10};
constexpr engine::Vec2 kBriefingLine{1200, 120};
// The touch controls over the world let it show through; a panel's buttons are opaque, so no
// model of the level shows through them.
constexpr engine::Color kSeeThroughButton = engine::Color::fromBytes(18, 24, 32, 170);
constexpr engine::Color kPanelColor = engine::Color::fromBytes(10, 14, 20, 200);

// Fills its parent. A panel that is not shown still exists and takes children, so the builders can
// fill it and store references to it while it is inactive.
engine::Object& panel(engine::Runtime& runtime, engine::Object& parent, std::string name,
                      bool shown) {
    engine::Object& object = runtime.createObject(std::move(name), &parent);
    object.addComponent<engine::RectTransform>().stretch();
    object.setActive(shown);
    return object;
}

// Adds the RectTransform, so it is called once for an object; later changes of size go through
// getComponent. Positions count from the middle of the parent with y upwards: on a 1920 x 1080
// canvas the upper right corner is {960, 540}, and the Pause button at {820, 480} lies close to
// it.
engine::RectTransform& place(engine::Object& object, engine::Vec2 position, engine::Vec2 size) {
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// Every label starts as a 600 x 40 box with its text fitted to it. Callers that need another box
// overwrite sizeDelta afterwards.
engine::Text& label(engine::Runtime& runtime, engine::Object& parent, std::string name,
                    engine::Vec2 position) {
    engine::Object& object = runtime.createObject(std::move(name), &parent);
    place(object, position, {600, 40});
    auto& text = object.addComponent<engine::Text>();
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.fontSize = 30;
    text.bestFit = true;
    return text;
}

engine::Image& filledImage(engine::Runtime& runtime, engine::Object& parent, std::string name,
                           engine::Vec2 position, engine::Vec2 size, float fill) {
    engine::Object& object = runtime.createObject(std::move(name), &parent);
    place(object, position, size);
    auto& image = object.addComponent<engine::Image>();
    image.type = engine::ImageType::Filled;
    image.setFillAmount(fill);
    return image;
}

// A bar starts full; a caller that wants it empty, such as the loading bar, sets the fill itself.
engine::Image& bar(engine::Runtime& runtime, engine::Object& parent, std::string name,
                   engine::Vec2 position) {
    return filledImage(runtime, parent, std::move(name), position, {300, 24}, 1);
}

engine::Object& button(engine::Runtime& runtime, engine::Object& parent, std::string name,
                       engine::Vec2 position, std::function<void()> action) {
    // The name is copied here, not moved, because the caption below still needs it.
    engine::Object& object = runtime.createObject(name, &parent);
    place(object, position, {220, 70});
    object.addComponent<engine::Image>().setColor(engine::palette::kButton);
    object.addComponent<engine::Button>().onClick().addListener(std::move(action));
    engine::Text& caption = label(runtime, object, "Label", {});
    caption.setText(std::move(name));
    // The caption covers the whole button, so it must let the pointer through to the button's
    // image.
    caption.raycastTarget = false;
    // The label's own box of 600 units would reach far beyond the 220 of the button.
    caption.object().getComponent<engine::RectTransform>()->sizeDelta = {220, 70};
    return object;
}

// A button that calls `operation` of the controller while it exists.
engine::Object& uiButton(engine::Runtime& runtime, engine::Object& parent, std::string name,
                         engine::Vec2 position, UIController& ui,
                         void (UIController::*operation)()) {
    return button(runtime, parent, std::move(name), position,
                  [target = engine::Ref<UIController>(ui), operation] {
                      if (target) (target.get()->*operation)();
                  });
}

// Needs an object that already has an Image, as those from button() do. It returns the same
// object, so calls can be nested.
engine::Object& seeThrough(engine::Object& button) {
    button.getComponent<engine::Image>()->setColor(kSeeThroughButton);
    return button;
}

engine::Image& solid(engine::Runtime& runtime, engine::Object& parent, std::string name,
                     engine::Vec2 position, engine::Vec2 size, engine::Color color) {
    engine::Object& object = runtime.createObject(std::move(name), &parent);
    place(object, position, size);
    auto& image = object.addComponent<engine::Image>();
    image.setColor(color);
    // These shapes are decoration: as pointer targets they would take clicks meant for the
    // controls they overlap.
    image.raycastTarget = false;
    return image;
}

// Small marks on the crosshair's diagonals for a hit, larger red ones further out for a kill.
void buildHitMarks(engine::Runtime& runtime, engine::Object& crosshair, float unit) {
    auto& marker = crosshair.addComponent<game::HitMarker>();
    marker.source = crosshair.addComponent<engine::AudioSource>();
    marker.hitSound = engine::makeAudioClip("hit_marker", 0.12f);
    marker.killSound = engine::makeAudioClip("kill_marker", 0.4f);
    // The signs of x and y give the four corners, with one mark of each kind at every corner. With
    // a unit of 1, the hit marks are 6 wide at (±14, ±14) and the kill marks 10 wide at (±22,
    // ±22).
    for (const float x : {-1.0f, 1.0f}) {
        for (const float y : {-1.0f, 1.0f}) {
            marker.hitMarks.emplace_back(solid(runtime, crosshair, "HitMark",
                                               {14 * x * unit, 14 * y * unit}, {6 * unit, 6 * unit},
                                               engine::palette::kHitMark));
            marker.killMarks.emplace_back(
                solid(runtime, crosshair, "KillMark", {22 * x * unit, 22 * y * unit},
                      {10 * unit, 10 * unit}, engine::palette::kKillMark));
        }
    }
}

}  // namespace

// The scope's clear view is a little wider than the screen is high.
void buildSights(engine::Runtime& runtime, engine::Object& off, engine::Object& on,
                 engine::Vec2 reference) {
    // Sizes are written for a height of 1080 and scaled from there: at a reference height of 540
    // the unit is 0.5 and the crosshair lines are 18 long instead of 36.
    const float unit = reference.y / 1080;
    const engine::Color cross = engine::Color::fromBytes(255, 255, 255, 220);
    solid(runtime, off, "CrosshairH", {}, {36 * unit, 3 * unit}, cross);
    solid(runtime, off, "CrosshairV", {}, {3 * unit, 36 * unit}, cross);
    buildHitMarks(runtime, off, unit);
    engine::Object& scope = runtime.createObject("Scope", &on);
    scope.addComponent<engine::RectTransform>().stretch();
    on.addComponent<game::ScopePicture>().scope = scope;
    const float clear = 560 * unit;  // half the width of the clear view
    // What is left on each side of the clear view. For 1920 x 1080, clear is 560 and side is 960 -
    // 560 = 400; the right strip is centred at 560 + 200 = 760 and so covers 560 to 960, flush
    // with the edge. The reference must be wider than twice `clear`, or side becomes negative.
    const float side = reference.x / 2 - clear;
    const engine::Color dark = engine::Color::black().withAlpha(0.85f);
    solid(runtime, scope, "ScopeLeft", {-(clear + side / 2), 0}, {side, reference.y}, dark);
    solid(runtime, scope, "ScopeRight", {clear + side / 2, 0}, {side, reference.y}, dark);
    const engine::Color hair = engine::Color::black();
    solid(runtime, scope, "ScopeH", {}, {2 * clear, 2 * unit}, hair);
    solid(runtime, scope, "ScopeV", {}, {2 * unit, reference.y}, hair);
}

// Fire acts while held; a click that came without a reported hold is a tap.
void bindFireButton(engine::Object& fire, game::InputControl& input) {
    const engine::Ref<game::InputControl> control(input);
    // Shared by both listeners below and kept alive by their captures, since this function returns
    // long before either of them runs.
    auto held = std::make_shared<bool>(false);
    auto& pressable = *fire.getComponent<engine::Button>();
    pressable.onClick().addListener([control, held] {
        // Takes the flag and clears it in one step: the click that ends a hold is swallowed here,
        // and the next click without a reported press counts as a tap again.
        if (std::exchange(*held, false)) return;
        if (control) control->FireTap();
    });
    pressable.onPress().addListener([control, held](bool down) {
        // Only a press touches the flag. If the release cleared it, a click arriving after the
        // release would pass for a tap and fire once more.
        if (down) *held = true;
        if (control) control->FireButton(down);
    });
}

namespace {

void buildTouchControls(engine::Runtime& runtime, engine::Object& hud, game::InputControl& input) {
    const engine::Ref<game::InputControl> control(input);
    // The button is made with an empty action because bindFireButton adds the click and press
    // listeners itself.
    bindFireButton(seeThrough(button(runtime, hud, "Fire", {760, -300}, [] {})), input);
    seeThrough(button(runtime, hud, "Scope", {760, -180}, [control] {
        if (control) control->Zooming();
    }));
    seeThrough(button(runtime, hud, "Camera", {760, -60}, [control] {
        if (control) control->SwithcCamera();
    }));
}

// First on the HUD, so every label and button lies over the scope's dark surround.
void buildScopeViews(engine::Runtime& runtime, engine::Object& hud, game::InputControl& input) {
    engine::Object& off = runtime.createObject("ScopeOff", &hud);
    off.addComponent<engine::RectTransform>().stretch();
    input.ScopeZoomOff = off;
    engine::Object& on = runtime.createObject("ScopeOn", &hud);
    on.addComponent<engine::RectTransform>().stretch();
    // The scene starts unscoped: ScopeOff is active and ScopeOn is not. InputControl gets a
    // reference to both.
    on.setActive(false);
    input.ScopeZoomOn = on;
    buildSights(runtime, off, on, {1920, 1080});
}

// A bar on each side of the crosshair, ahead (up), right, behind (down) and left, for the side
// a hit came from.
void buildDamageMarks(engine::Runtime& runtime, engine::Object& hud) {
    auto& direction = hud.addComponent<game::DamageDirection>();
    const engine::Vec2 across{160, 12};
    const engine::Vec2 along{12, 160};
    const struct {
        const char* name;
        engine::Vec2 position;
        engine::Vec2 size;
    } sides[] = {{"HitFromAhead", {0, 150}, across},
                 {"HitFromRight", {150, 0}, along},
                 {"HitFromBehind", {0, -150}, across},
                 {"HitFromLeft", {-150, 0}, along}};
    // The position in `sides` becomes the index in direction.marks: 0 ahead, 1 right, 2 behind, 3
    // left. Reordering the rows would change which bar stands for which side.
    for (std::size_t i = 0; i < std::size(sides); ++i) {
        direction.marks[i] = solid(runtime, hud, sides[i].name, sides[i].position, sides[i].size,
                                   engine::palette::kDamageMark);
    }
}

void buildHudLabels(engine::Runtime& runtime, engine::Object& hud, UIController& ui) {
    engine::Image& health = bar(runtime, hud, "HealthBar", {-700, 480});
    health.setColor(engine::Color::fromBytes(200, 40, 40));
    ui.HealthBar = health;
    // The caption is a child of the bar's object, so it moves with the bar. Its box is cut to the
    // bar's 300 x 24.
    engine::Text& healthCaption = label(runtime, health.object(), "Caption", {});
    healthCaption.object().getComponent<engine::RectTransform>()->sizeDelta = {300, 24};
    healthCaption.setText("Health");
    healthCaption.raycastTarget = false;
    ui.KillCount = label(runtime, hud, "KillCount", {0, 480});
    // ScopeHidden goes on the kill count, the XP and the timer only; the health bar, level number
    // and bullet count do without it.
    ui.KillCount->object().addComponent<game::ScopeHidden>();
    ui.LevelNum = label(runtime, hud, "LevelNum", {-700, 430});
    ui.XP = label(runtime, hud, "XP", {480, 480});
    ui.XP->object().addComponent<game::ScopeHidden>();
    ui.BulletCount = label(runtime, hud, "BulletCount", {700, -420});
    ui.Timer = label(runtime, hud, "Timer", {0, 430});
    ui.Timer->object().addComponent<game::ScopeHidden>();
    engine::Text& saveWarning = label(runtime, hud, "SaveWarning", {0, 380});
    // This label is handed to its own SaveStatusLabel and not to the UIController, so the
    // controller has no field for it.
    saveWarning.object().addComponent<engine::SaveStatusLabel>().label = saveWarning;
    seeThrough(uiButton(runtime, hud, "Pause", {820, 480}, ui, &UIController::GamePauseUI));
}

void buildResults(engine::Runtime& runtime, engine::Object& canvas, UIController& ui) {
    // Both result panels are built inactive and filled completely, so that showing one later only
    // means activating it through the controller.
    engine::Object& win = panel(runtime, canvas, "GameComplete", false);
    win.addComponent<engine::Image>().setColor(kPanelColor);
    win.addComponent<engine::PointerPanel>();
    ui.GameComplete = win;
    ui.Target = label(runtime, win, "Target", {0, 120});
    ui.Headshot = label(runtime, win, "Headshot", {0, 60});
    ui.Rewards = label(runtime, win, "Rewards", {0, 0});
    ui.Score = label(runtime, win, "Score", {0, -60});
    // Next calls Restart and Replay calls RePlay: two separate operations with similar names,
    // which must not be swapped.
    uiButton(runtime, win, "Next", {-260, -220}, ui, &UIController::Restart);
    uiButton(runtime, win, "Replay", {0, -220}, ui, &UIController::RePlay);
    uiButton(runtime, win, "Menu", {260, -220}, ui, &UIController::MainMenu);

    engine::Object& fail = panel(runtime, canvas, "GameFail", false);
    fail.addComponent<engine::Image>().setColor(kPanelColor);
    fail.addComponent<engine::PointerPanel>();
    ui.GameFail = fail;
    // The fail panel has labels of its own, because those of the win panel are children of that
    // panel and are hidden along with it.
    ui.FailReason = label(runtime, fail, "FailReason", {0, 200});
    ui.FailTarget = label(runtime, fail, "FailTarget", {0, 120});
    ui.FailHeadshot = label(runtime, fail, "FailHeadshot", {0, 60});
    ui.FailRewards = label(runtime, fail, "FailRewards", {0, 0});
    ui.FailTip = label(runtime, fail, "FailTip", {0, -60});
    // Two buttons stand at ±130 where three stand at -260, 0 and 260. With a width of 220, both
    // rows keep a gap of 40 between neighbours.
    uiButton(runtime, fail, "Replay", {-130, -220}, ui, &UIController::RePlay);
    uiButton(runtime, fail, "Menu", {130, -220}, ui, &UIController::MainMenu);
}

void buildPauseAndLoading(engine::Runtime& runtime, engine::Object& canvas, UIController& ui) {
    engine::Object& pause = panel(runtime, canvas, "GamePause", false);
    pause.addComponent<engine::Image>().setColor(kPanelColor);
    pause.addComponent<engine::PointerPanel>();
    ui.GamePause = pause;
    ui.PauseObjective = label(runtime, pause, "PauseObjective", {0, 120});
    ui.PauseHint = label(runtime, pause, "PauseHint", {0, 60});
    // The row goes between the hint at 60 and the buttons at -220.
    buildLookSpeedRow(pause, {0, -80});
    uiButton(runtime, pause, "Resume", {-260, -220}, ui, &UIController::Resume);
    uiButton(runtime, pause, "Replay", {0, -220}, ui, &UIController::RePlay);
    uiButton(runtime, pause, "Menu", {260, -220}, ui, &UIController::MainMenu);

    // This panel has no buttons, and unlike the result and pause panels it gets no PointerPanel.
    engine::Object& loading = panel(runtime, canvas, "LoadingScreen", false);
    loading.addComponent<engine::Image>().setColor(kPanelColor);
    ui.LoadingScreen = loading;
    engine::Image& progress = bar(runtime, loading, "LoadingBar", {0, -260});
    // bar() makes a full bar, and loading has to start from nothing.
    progress.setFillAmount(0);
    ui.LoadingBar = progress;
}

}  // namespace

GamePlayHud buildGamePlayHud(engine::Runtime& runtime, game::InputControl& input) {
    engine::Object& canvas = runtime.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::CanvasScaler>();
    canvas.addComponent<engine::RectTransform>().stretch();
    auto& ui = canvas.addComponent<UIController>();
    engine::Object& hud = panel(runtime, canvas, "Gameplay", true);
    ui.Gameplay = hud;
    // Created before everything else on the HUD, so enemy markers lie beneath the scope's dark
    // surround, the labels and the buttons.
    engine::Object& markers = panel(runtime, hud, "Markers", true);
    buildScopeViews(runtime, hud, input);
    buildHudLabels(runtime, hud, ui);
    buildDamageMarks(runtime, hud);
    buildTouchControls(runtime, hud, input);
    // The result, pause and loading panels are children of the canvas, not of the HUD: they come
    // after it and so lie over it, and they can be shown while the HUD is inactive.
    buildResults(runtime, canvas, ui);
    buildPauseAndLoading(runtime, canvas, ui);
    // Plain pointers to objects that belong to the runtime; they may be used only as long as those
    // objects exist.
    return {&canvas, &hud, &ui, &markers};
}

engine::Object* findEnemyMarkers(const engine::Runtime& runtime) {
    // The search takes in inactive objects, so the layer is found even while the HUD is switched
    // off.
    return runtime.findIncludingInactive(kMarkersPath);
}

engine::Template enemyMarkerPanel() {
    return {"EnemyMarker", [](engine::Object& root) {
                engine::Runtime& runtime = root.runtime();
                root.addComponent<engine::RectTransform>().sizeDelta = kMarkerSize;
                engine::Image& icon = filledImage(runtime, root, "Icon", {}, kIconSize, 0);
                icon.setColor(engine::Color::fromBytes(230, 60, 40, 200));
                // The icon fills round its centre, and starts at 0, so it shows nothing until
                // something raises its fill.
                icon.fillMethod = engine::FillMethod::Radial360;
                engine::Image& frame =
                    filledImage(runtime, icon.object(), "Frame", {0, 30}, kHealthSize, 1);
                // The group sits on the frame, whose child is the health image, so one alpha fades
                // both together.
                frame.object().addComponent<engine::CanvasGroup>();
                frame.setColor(engine::Color::fromBytes(20, 20, 20, 200));
                // The same size as the frame and centred on it, so a full bar covers the frame and
                // a falling one uncovers it.
                filledImage(runtime, frame.object(), "Health", {}, kHealthSize, 1)
                    .setColor(engine::Color::fromBytes(220, 50, 40));
                engine::Object& detection = runtime.createObject("Detection", &root);
                // Where the health bar shows once the detection is done.
                place(detection, {0, 30}, kHealthSize);
                // Hidden by its alpha and not by deactivating it, so the object and its progress
                // image remain active. Progress starts empty.
                detection.addComponent<engine::CanvasGroup>().setAlpha(0);
                filledImage(runtime, detection, "Progress", {}, kHealthSize, 0)
                    .setColor(engine::Color::fromBytes(250, 200, 40));
            }};
}

void buildBriefing(engine::Runtime& runtime, const GamePlayHud& hud, engine::Object& briefingCamera,
                   engine::Object& playCamera) {
    // Added to the canvas after the panels of buildGamePlayHud, so the briefing lies over all of
    // them. The HUD must therefore be built first: its canvas and gameplay pointers are
    // dereferenced here.
    engine::Object& root = panel(runtime, *hud.canvas, "StartCameraUI", true);
    engine::Object& popupObject = panel(runtime, root, "Briefing", true);
    popupObject.addComponent<engine::PointerPanel>();
    auto& popup = popupObject.addComponent<game::Message_Popup>();
    // The flicker tints the panel white; the dark is the sprite's own.
    popupObject.addComponent<engine::Image>().setSprite(engine::makeSprite("briefing_panel"));
    // The popup refers to the very object it sits on, while StartCameraUI below is the parent that
    // holds the whole briefing.
    popup.POPUP = popupObject;
    popup.Title = label(runtime, popupObject, "Title", {0, 200});
    // Both lines are typed out letter by letter: at a fixed size, in boxes that hold the whole
    // text, so a line never shows cut and then shrinks as it grows.
    popup.Message1 = label(runtime, popupObject, "Message", {0, 80});
    popup.Message1->object().getComponent<engine::RectTransform>()->sizeDelta = kBriefingLine;
    popup.Message1->bestFit = false;
    popup.Message2 = label(runtime, popupObject, "Hint", {0, -50});
    popup.Message2->object().getComponent<engine::RectTransform>()->sizeDelta = {kBriefingLine.x,
                                                                                 80};
    popup.Message2->bestFit = false;
    // The cameras and the HUD are only recorded here; nothing is switched on or off while the
    // briefing is built.
    popup.CameratobeOFF = briefingCamera;
    popup.CameratobeON = playCamera;
    popup.GameplayUI = *hud.gameplay;
    popup.StartCameraUI = root;
    button(runtime, popupObject, "Play", {0, -220},
           [target = engine::Ref<game::Message_Popup>(popup)] {
               // The button is a child of the popup's object, yet it holds only a Ref and tests
               // it, so a click that finds the popup gone does nothing.
               if (target) target->Exit();
           });
}

}  // namespace scenes
