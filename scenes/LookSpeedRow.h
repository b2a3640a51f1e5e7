#pragma once

#include "engine/ui/Vec2.h"

namespace engine {
class Object;
}

namespace game {
class LookSpeedControl;
}

namespace scenes {

// The look-speed row of a pause menu, centred at `at` (reference pixels): its caption, the
// slider and the value beside it. The same in the campaign's pause panel and the hunt's menu.
game::LookSpeedControl& buildLookSpeedRow(engine::Object& parent, engine::Vec2 at);

}  // namespace scenes
