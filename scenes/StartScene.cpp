/*
 * Builds a root object with an otherwise empty Title child; the root's component logs a message
 * and asks the runtime to quit when it starts.
 */
#include "scenes/StartScene.h"

#include "engine/core/Runtime.h"

namespace scenes {

void StartScreen::start() {
    runtime().log().info("Start scene: the game scenes are not built yet, quitting");
    runtime().quit();
}

void buildStartScene(engine::Runtime& runtime) {
    engine::Object& root = runtime.createObject("Start");
    root.addComponent<StartScreen>();
    runtime.createObject("Title", &root);
}

}  // namespace scenes
