#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"

namespace scenes {

// Reads the level document `resource` ("Levels/Dunmere") with `read`. A missing or refused
// document is logged as an error that says what the scene goes without (`without`: "the hunt has
// no level") and gives nothing: the scene is built without its levels rather than not at all.
template <class Read>
auto readLevelDocument(engine::Runtime& runtime, std::string_view resource, Read&& read,
                       std::string_view without) -> std::optional<decltype(read(std::string{}))> {
    const std::optional<std::string> text = runtime.resources().text(resource);
    if (!text) {
        runtime.log().error(std::string(resource) + " is missing; " + std::string(without));
        return std::nullopt;
    }
    try {
        return read(*text);
    } catch (const std::exception& error) {
        runtime.log().error(std::string(resource) + ": " + error.what() + "; " +
                            std::string(without));
        return std::nullopt;
    }
}

}  // namespace scenes
