#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// The briefing of one campaign level, indexed like the level layouts.
struct StartCameraManager {
    engine::Ref<engine::Object> FollowObject;
    engine::Vec3 Offset;
    engine::Ref<engine::Object> ObjectToEnable;
    std::string Title;
    std::string Message;
    std::string Hint;
};

}  // namespace game
