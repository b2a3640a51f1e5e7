#include "mission/MissionRefusal.h"

#include <utility>

#include "engine/core/Runtime.h"

namespace game {

void MissionRefusal::refuse(engine::Runtime& runtime, std::string reason) {
    runtime.log().error("the mission cannot start: " + reason);
    runtime.state<MissionRefusal>().reason = std::move(reason);
    runtime.loadScene("Main");
}

std::string MissionRefusal::take(engine::Runtime& runtime) {
    return std::exchange(runtime.state<MissionRefusal>().reason, std::string());
}

}  // namespace game
