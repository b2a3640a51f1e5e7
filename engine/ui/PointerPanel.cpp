#include "engine/ui/PointerPanel.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Panels shown now: each counts itself in while enabled on an active object.
struct ShownPanels {
    int count = 0;
};

}  // namespace

bool PointerPanel::anyShown(Runtime& runtime) {
    return runtime.state<ShownPanels>().count > 0;
}

void PointerPanel::onEnable() {
    ++runtime().state<ShownPanels>().count;
}

void PointerPanel::onDisable() {
    --runtime().state<ShownPanels>().count;
}

}  // namespace engine
