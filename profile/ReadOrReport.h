#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "profile/DamagedDocuments.h"
#include "profile/DataDocument.h"
#include "profile/ParseError.h"
#include "profile/XmlText.h"

namespace game {

// The message a damaged document gives: its file, then what the reader met, with its line
// ("Levels/Hunting.xml, line 1: not an XML document: ...").
inline std::string damagedFile(std::string_view resource, std::string_view reason) {
    return std::string(resource) + ".xml, " + std::string(reason);
}

// Runs `read`, which reads `text`, the document `resource`. What it throws is reported as a
// damaged document (DamagedDocuments: logged, and shown to the player by the main menu) naming
// the file, the line and the reason, and that message is returned (empty when the read went
// through): a damaged document costs what it holds, never the game. The values read before the
// fault stay.
template <class Read>
std::string readOrReport(engine::Runtime& runtime, std::string_view resource, std::string_view text,
                         Read&& read) {
    std::string message;
    try {
        read();
        return {};
    } catch (const ParseError& error) {
        message = damagedFile(resource, xml::located(text, error));
    } catch (const std::exception& error) {
        message = damagedFile(resource, error.what());
    }
    DamagedDocuments::report(runtime, message);
    return message;
}

// Reads the text DataDocument::text gives for `resource` with `read(text)`, through
// readOrReport; false when there is no text or it is damaged.
template <class Read>
bool readDocument(engine::Runtime& runtime, std::string_view resource, Read&& read) {
    const std::optional<std::string> text = DataDocument::text(runtime, resource);
    if (!text) return false;
    return readOrReport(runtime, resource, *text, [&] { read(*text); }).empty();
}

}  // namespace game
