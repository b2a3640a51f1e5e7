/*
 * Starts the load once, then copies its progress into the bar until it reports done.
 */
#include "mission/StartGame.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"

namespace game {

void StartGame::start() {
    op = runtime().loadSceneAsync("Main");
}

void StartGame::update() {
    if (op && !op->isDone && Bar) Bar->setFillAmount(op->progress);
}

}  // namespace game
