/*
 * Lays out the start-up screen and hands its widgets to one game::StartUp component, which then
 * drives them. The component is created and configured first, then given its texts and bars, and
 * the buttons are bound to it last. The file-local helpers build on each other: widget makes a
 * placed object, and label, button and the bars add their graphics to one.
 */
#include "scenes/StartUpScene.h"

#include <array>
#include <string_view>

#include "ads/AdsScripts.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/StartUp.h"
#include "profile/UpdateSettings.h"

namespace scenes {

namespace {

// Copied into StartUp::tips by configure, so a tip added here needs the array size raised with it.
constexpr std::array<std::string_view, 6> kTips = {
    "Tip: a suppressed shot does not alert the patrol.",
    "Tip: free the hostages before their guards lose patience.",
    "Tip: a charging bear is stopped only by a clean shot.",
    "Tip: daily tasks renew every day; claim them before midnight.",
    "Tip: upgrade your scope to take the long shots.",
    "Tip: aim for the explosive barrels when enemies gather.",
};

// A widget placed at `height` pixels above the middle of the screen, `width` wide.
engine::Object& widget(engine::Runtime& runtime, engine::Object& parent, std::string name,
                       float height, float width) {
    // The height is fixed at 40 here; a caller that needs another size overwrites sizeDelta
    // afterwards, as the title and the button captions do.
    engine::Object& object = runtime.createObject(std::move(name), &parent);
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.anchoredPosition = {0, height};
    rect.sizeDelta = {width, 40};
    return object;
}

engine::Text& label(engine::Runtime& runtime, engine::Object& parent, std::string name,
                    float height) {
    auto& text =
        widget(runtime, parent, std::move(name), height, 1400).addComponent<engine::Text>();
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.fontSize = 30;
    text.bestFit = true;
    return text;
}

// Starts empty; StartUp gets the returned image and can raise the fill from 0.
engine::Image& fillBar(engine::Object& object) {
    auto& image = object.addComponent<engine::Image>();
    image.type = engine::ImageType::Filled;
    image.setFillAmount(0);
    return image;
}

// `action` is a StartUp method without arguments, so one helper serves both Retry and Continue.
void button(engine::Runtime& runtime, engine::Object& canvas, std::string name, float height,
            const char* caption, game::StartUp& startUp, void (game::StartUp::*action)()) {
    engine::Object& object = widget(runtime, canvas, std::move(name), height, 200);
    object.addComponent<engine::Image>().setColor(engine::palette::kButton);
    // The click goes through a Ref that is tested first, so a press after StartUp is gone is
    // ignored.
    object.addComponent<engine::Button>().onClick().addListener(
        [target = engine::Ref<game::StartUp>(startUp), action] {
            if (target) (target.get()->*action)();
        });
    // Height 0 is relative to the button, which puts the caption in its middle.
    engine::Text& text = label(runtime, object, "Label", 0);
    text.setText(caption);
    text.setColor(engine::palette::kLabel);
    // The caption lies over the button's image; as a raycast target it could take the pointer in
    // place of the button.
    text.raycastTarget = false;
    // label makes its text 1400 wide, far beyond the button, so it is cut back to the button's own
    // 200 by 40.
    text.object().getComponent<engine::RectTransform>()->sizeDelta = {200, 40};
}

void configure(game::StartUp& startUp, engine::Runtime& runtime) {
    for (std::string_view tip : kTips) startUp.tips.emplace_back(tip);
    const auto& settings = runtime.state<game::UpdateSettings>();
    // The tips are set by now; without configured settings the files, urls and folder of StartUp
    // keep their defaults.
    if (!settings.configured()) return;
    startUp.files = settings.files;
    startUp.url = settings.urls;
    // An empty folder setting means the user data folder, which is created if needed. A folder
    // named in the settings is taken as it is and not created here.
    if (settings.persistentFolder.empty()) {
        startUp.persistentFolder = runtime.userDataDir();
        engine::files::ensureFolder(startUp.persistentFolder);
    } else {
        startUp.persistentFolder = settings.persistentFolder;
    }
}

}  // namespace

void buildStartUpScene(engine::Runtime& runtime) {
    engine::Object& canvas = runtime.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::CanvasScaler>();
    canvas.addComponent<engine::RectTransform>().stretch();
    engine::Object& background = runtime.createObject("Background", &canvas);
    background.addComponent<engine::RectTransform>().stretch();
    background.addComponent<engine::Image>().setColor(engine::palette::kBackground);
    engine::Object& title = widget(runtime, canvas, "Title", 160, 1400);
    auto& titleText = title.addComponent<engine::Text>();
    titleText.alignment = engine::TextAnchor::MiddleCenter;
    titleText.fontSize = 96;
    titleText.bestFit = true;
    titleText.setColor(engine::Color::fromBytes(232, 214, 160));
    titleText.setText("DUNMERE");
    // Replaces the 40 pixel height from widget, too low for a 96 point title that is set to best
    // fit.
    title.getComponent<engine::RectTransform>()->sizeDelta = {1400, 140};

    engine::Object& root = runtime.createObject("StartUp");
    auto& startUp = root.addComponent<game::StartUp>();
    configure(startUp, runtime);
    // From top to bottom the column runs status -120, update bar -160, tip -200, loading bar -260,
    // then the buttons at -320 and -380. Widgets are 40 high, so steps of 40 touch and steps of 60
    // leave a gap of 20.
    startUp.tipText = label(runtime, canvas, "Tip", -200);
    startUp.progress = label(runtime, canvas, "Status", -120);
    startUp.bar = fillBar(widget(runtime, canvas, "UpdateBar", -160, 600));

    engine::Object& loading = widget(runtime, canvas, "LoadingBar", -260, 600);
    startUp.loadingBar = fillBar(loading);
    startUp.LoadingBarObj = loading;
    // Hidden at first; StartUp holds the object as well as the image, so it can show the bar when
    // it is wanted.
    loading.setActive(false);

    button(runtime, canvas, "RetryButton", -320, "Retry", startUp, &game::StartUp::BtnAction);
    // The update pass is a courtesy: the player need not wait for a slow server.
    button(runtime, canvas, "ContinueButton", -380, "Continue", startUp, &game::StartUp::goOn);

    // The one ads component; it survives every scene load from here on.
    runtime.createObject("Ads").addComponent<game::AdsScripts>();
}

}  // namespace scenes
