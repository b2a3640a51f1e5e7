/*
 * Looks up level entries by name under the last child of the document's root. On start,
 * readDocument fetches the text and hands it to readingData, which takes the current level from
 * the preferences and lets readLevel fill the fields through a callback. checkFileExists feeds the
 * persistent copy into the same path, but outside readDocument's error reporting.
 */
#include "profile/PlayerLevels.h"

#include "engine/core/Runtime.h"
#include "profile/DataDocument.h"
#include "profile/ProfileKeys.h"
#include "profile/ReadOrReport.h"
#include "profile/XmlText.h"

namespace game {

namespace {

constexpr std::string_view kXpNeed = "xp_need";
constexpr std::string_view kPlayerLevel = "player_level";

}  // namespace

void PlayerLevels::readLevel(std::string_view file, int level, const LevelValue& take) {
    const pugi::xml_document document = xml::parse(file);
    const std::string wanted = "xp_" + std::to_string(level);
    for (pugi::xml_node entry : xml::root(document).last_child().children()) {
        // The search goes on after a match, so of two entries with the same name the later one's
        // values win in readingData.
        if (entry.name() != wanted) continue;
        for (pugi::xml_node value : entry.children()) {
            const std::string_view name = value.name();
            // Testing the name first keeps intOf from throwing on other children.
            if (name == kXpNeed || name == kPlayerLevel) take(name, xml::intOf(value));
        }
    }
}

int PlayerLevels::lastLevel(std::string_view file) {
    const pugi::xml_document document = xml::parse(file);
    int last = 0;
    // Stops at the first missing number: xp_1, xp_2 and xp_4 give 2.
    for (int level = 1;; ++level) {
        const std::string wanted = "xp_" + std::to_string(level);
        if (!xml::root(document).last_child().child(wanted.c_str())) return last;
        last = level;
    }
}

void PlayerLevels::start() {
    readDocument(runtime(), kResource, [this](const std::string& text) { readingData(text); });
}

std::string PlayerLevels::getPath(std::string_view name) const {
    return DataDocument::getPath(runtime(), name);
}

void PlayerLevels::checkFileExists(std::string_view file) {
    if (auto text = DataDocument::persistentCopy(runtime(), file)) readingData(*text);
}

void PlayerLevels::readingData(std::string_view file) {
    const int level = runtime().preferences().getInt(keys::CurrLvl);
    readLevel(file, level, [this](std::string_view element, int value) {
        (element == kXpNeed ? xpNeeded : levelNo) = value;
    });
}

}  // namespace game
