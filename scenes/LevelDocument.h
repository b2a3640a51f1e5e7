#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "profile/ReadOrReport.h"

namespace scenes {

// A level document as read: the value the gameplay scene builds from, or why the mission it
// holds cannot be built (the file, what is wrong with it and what the scene goes without).
template <class T>
struct LevelRead {
    std::optional<T> value;
    std::string refusal;  // empty when `value` holds
};

// Reads the level document `resource` ("Levels/Dunmere") with `read`; a missing document or
// one that `read` refuses gives the refusal, which says what the scene goes without
// (`without`: "the hunt has no level").
template <class Read>
auto readLevelDocument(engine::Runtime& runtime, std::string_view resource, Read&& read,
                       std::string_view without) -> LevelRead<decltype(read(std::string{}))> {
    const std::optional<std::string> text = runtime.resources().text(resource);
    // Appended: GCC 12 warns falsely (-Warray-bounds) on std::string + "literal" here.
    if (!text) return {{}, std::string(resource).append(".xml is missing; ").append(without)};
    try {
        return {read(*text), {}};
    } catch (const std::exception& error) {
        return {{}, game::damagedFile(resource, error.what()).append("; ").append(without)};
    }
}

}  // namespace scenes
