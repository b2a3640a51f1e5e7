#pragma once

#include "engine/core/Component.h"

namespace engine {

class Runtime;

// Marks a panel the player answers with the pointer: a pop-up, the briefing, a result or a pause
// panel. While any is shown (its object active and this component enabled) the window frees
// the pointer and shows it, so that clicks reach the panel's buttons; once the last one closes
// during play, the pointer is captured again.
class PointerPanel : public Component {
public:
    static bool anyShown(Runtime& runtime);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
