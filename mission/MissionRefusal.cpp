/*
 * Passes the reason for a refused mission to the menu through one shared slot of runtime state,
 * written by refuse and emptied by take; wouldRefuse asks in advance and leaves that slot alone.
 */
#include "mission/MissionRefusal.h"

#include <utility>

#include "engine/core/Runtime.h"

namespace game {

void MissionRefusal::refuse(engine::Runtime& runtime, std::string reason) {
    // The log line has to come first, because the next statement moves the text away.
    runtime.log().error("the mission cannot start: " + reason);
    runtime.state<MissionRefusal>().reason = std::move(reason);
    runtime.loadScene("Main");
}

std::string MissionRefusal::take(engine::Runtime& runtime) {
    return std::exchange(runtime.state<MissionRefusal>().reason, std::string());
}

std::string MissionRefusal::wouldRefuse(engine::Runtime& runtime, std::string_view season,
                                        std::string_view series) {
    const Check check = runtime.state<MissionRefusal>().check;
    std::string reason = check ? check(runtime, season, series) : std::string();
    if (!reason.empty()) runtime.log().error("the mission cannot start: " + reason);
    return reason;
}

}  // namespace game
