#pragma once

#include "engine/core/Component.h"

namespace engine {
class Runtime;
}

namespace scenes {

// Stands in for the game's first scene until the real scenes are built: on its first frame it
// says so in the log and quits, so a plain run ends at once.
class StartScreen : public engine::Component {
public:
    void start() override;
};

// The builder registered as the scene "Start".
void buildStartScene(engine::Runtime& runtime);

}  // namespace scenes
