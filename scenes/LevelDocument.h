#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "mission/MissionRefusal.h"

namespace scenes {

// Reads the level document `resource` ("Levels/Dunmere") with `read`. A missing or refused
// document gives nothing and refuses the mission (game::MissionRefusal): the error, which says
// what the scene goes without (`without`: "the hunt has no level"), is logged and shown to the
// player by the menu the scene goes back to.
template <class Read>
auto readLevelDocument(engine::Runtime& runtime, std::string_view resource, Read&& read,
                       std::string_view without) -> std::optional<decltype(read(std::string{}))> {
    const std::optional<std::string> text = runtime.resources().text(resource);
    if (!text) {
        // Appended: GCC 12 warns falsely (-Warray-bounds) on std::string + "literal" here.
        game::MissionRefusal::refuse(runtime,
                                     std::string(resource).append(" is missing; ").append(without));
        return std::nullopt;
    }
    try {
        return read(*text);
    } catch (const std::exception& error) {
        game::MissionRefusal::refuse(
            runtime,
            std::string(resource).append(": ").append(error.what()).append("; ").append(without));
        return std::nullopt;
    }
}

}  // namespace scenes
