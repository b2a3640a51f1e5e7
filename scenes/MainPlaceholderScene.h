#pragma once

#include "engine/core/Component.h"

namespace engine {
class Runtime;
}

namespace scenes {

// Stands in for the main menu "Main" until the menus are built: it says so on screen and in
// the log and quits on its first frame, so a plain run ends once it arrives.
class MainPlaceholder : public engine::Component {
public:
    void start() override;
};

// The builder registered as the scene "Main".
void buildMainPlaceholderScene(engine::Runtime& runtime);

}  // namespace scenes
