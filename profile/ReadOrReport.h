#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"

namespace game {

// The message a damaged document gives: its file, then what the reader met ("Levels/Hunting.xml,
// line 1: not an XML document: ...").
inline std::string damagedFile(std::string_view resource, std::string_view reason) {
    return std::string(resource) + ".xml, " + std::string(reason);
}

// Runs `read`, which reads the document `resource`; what it throws is logged as an error naming
// the file, and that message returned (empty when the read went through): a damaged document
// costs what it holds, never the game.
template <class Read>
std::string readOrReport(engine::Runtime& runtime, std::string_view resource, Read&& read) {
    try {
        read();
        return {};
    } catch (const std::exception& error) {
        std::string message = damagedFile(resource, error.what());
        runtime.log().error(message);
        return message;
    }
}

}  // namespace game
