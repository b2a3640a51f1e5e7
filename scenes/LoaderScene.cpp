/*
 * Builds a stretched canvas holding one 600 by 40 fill bar, and a separate object whose StartGame
 * component is given that bar to drive.
 */
#include "scenes/LoaderScene.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "mission/StartGame.h"

namespace scenes {

void buildLoaderScene(engine::Runtime& runtime) {
    engine::Object& canvas = runtime.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::CanvasScaler>();
    canvas.addComponent<engine::RectTransform>().stretch();

    engine::Object& barObject = runtime.createObject("LoadingBar", &canvas);
    auto& rect = barObject.addComponent<engine::RectTransform>();
    rect.anchoredPosition = {0, -260};
    rect.sizeDelta = {600, 40};
    auto& bar = barObject.addComponent<engine::Image>();
    bar.type = engine::ImageType::Filled;
    // The bar starts empty; its type is Filled so that the fill amount decides how much of it
    // shows.
    bar.setFillAmount(0);

    // Loader sits outside the canvas and knows the bar only through this reference, so the bar has
    // to be made first.
    runtime.createObject("Loader").addComponent<game::StartGame>().Bar = bar;
}

}  // namespace scenes
