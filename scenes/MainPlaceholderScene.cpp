/*
 * Builds a canvas with one centred notice; the notice's object also carries the component that
 * logs the same words and asks the runtime to quit when it starts.
 */
#include "scenes/MainPlaceholderScene.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scenes {

namespace {

// Shared by the log line and the screen text, so that both say the same.
constexpr const char* kNotice = "Main menu: not built yet";

}  // namespace

void MainPlaceholder::start() {
    runtime().log().info(std::string("Main scene: ") + kNotice + ", quitting");
    runtime().quit();
}

void buildMainPlaceholderScene(engine::Runtime& runtime) {
    engine::Object& canvas = runtime.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::CanvasScaler>();
    canvas.addComponent<engine::RectTransform>().stretch();
    engine::Object& notice = runtime.createObject("Notice", &canvas);
    notice.addComponent<engine::RectTransform>().sizeDelta = {900, 40};
    auto& text = notice.addComponent<engine::Text>();
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.fontSize = 32;
    text.setText(kNotice);
    // Without this component the notice would show, but nothing here would log it or quit.
    notice.addComponent<MainPlaceholder>();
}

}  // namespace scenes
