/*
 * Shows a background scene load on a bar, polling the handle that levelName stores.
 */
#include "mission/Loading.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"

namespace game {

const engine::Methods& Loading::methods() const {
    static const engine::Methods table{engine::method("levelName", &Loading::levelName)};
    return table;
}

void Loading::levelName(const std::string& level) {
    a = runtime().loadSceneAsync(level);
}

void Loading::update() {
    // Frames may pass before levelName is called; there is no handle to read until then.
    if (!a) return;
    if (bar) bar->setFillAmount(a->progress);
    if (a->progress > 0.5f) isAdd = true;
    if (a->isDone) runtime().destroy(object());
}

}  // namespace game
