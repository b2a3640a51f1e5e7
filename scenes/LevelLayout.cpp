/*
 * Reads the level layouts of a document, one for each <Level> under its root. For each element the
 * record's attributes are read first, then the children are sorted into the briefing and the
 * parts, and finally the kill target is checked against the enemies found. A ParseError at any of
 * these steps ends the whole read, so a caller gets either all the layouts or none.
 */
#include "scenes/LevelLayout.h"

#include <array>
#include <pugixml.hpp>
#include <utility>

#include "profile/ParseError.h"
#include "profile/XmlText.h"
#include "scenes/LayoutAttributes.h"
#include "scenes/parts/Enemy.h"

namespace scenes {

namespace {

using game::ParseError;

// The texts the "gun" attribute accepts; readEnum throws on others. A new gun needs a row here and
// a larger array size.
constexpr std::array<Named<game::LevelGun>, 2> kGuns{{
    {"Sniper", game::LevelGun::Sniper},
    {"Assault", game::LevelGun::Assault},
}};

LayoutBriefing readBriefing(const pugi::xml_node& node) {
    // Absent attributes keep the defaults of LayoutBriefing.
    LayoutBriefing briefing;
    readText(node, "title", briefing.title);
    readText(node, "message", briefing.message);
    readText(node, "hint", briefing.hint);
    readVec3(node, "view", briefing.view);
    readFloat(node, "viewYaw", briefing.viewYaw);
    readVec3(node, "offset", briefing.offset);
    readText(node, "firstEnemy", briefing.firstEnemy);
    return briefing;
}

void readRecord(const pugi::xml_node& node, LevelLayout& layout) {
    readText(node, "name", layout.name);
    readEnum(node, "gun", layout.gun, kGuns);
    readVec3(node, "start", layout.start);
    readFloat(node, "startYaw", layout.startYaw);
    readVec3(node, "movePoint", layout.movePoint);
    readBool(node, "runAtStart", layout.runAtStart);
    readInt(node, "health", layout.health, kNotNegative);
    // Has no bounds of its own, because checkWinnable sets a narrower range once the enemies are
    // known.
    readInt(node, "enemyCount", layout.enemyCount);
    readBool(node, "respawn", layout.respawn);
    readInt(node, "respawnCount", layout.respawnCount, kNotNegative);
    readInt(node, "timerCount", layout.timerCount, kNotNegative);
    readBool(node, "timeBase", layout.timeBase);
    readBool(node, "silenced", layout.silenced);
}

// A layout whose kill target exceeds its enemies could never be won.
void checkWinnable(const pugi::xml_node& node, const LevelLayout& layout) {
    const auto enemies = static_cast<int>(layout.parts.all<LayoutEnemy>().size());
    // With 3 enemies a target of 1 to 3 passes. A target of 5 ends in "5 kills asked of 3
    // enemies", and 0 or less is refused as well.
    if (layout.enemyCount < 1 || layout.enemyCount > enemies) {
        throw ParseError(where(node, "enemyCount") + ": " + std::to_string(layout.enemyCount) +
                         " kills asked of " + std::to_string(enemies) + " enemies");
    }
}

// The <Briefing> is the layout's own; every other element is one of its parts.
LevelLayout readLayout(std::string_view text, const pugi::xml_node& node, PartTable table) {
    const LayoutSource source(text,
                              "layout \"" + std::string(node.attribute("name").as_string()) + "\"");
    LevelLayout layout;
    source.reading(node, [&] { readRecord(node, layout); });
    std::vector<LayoutPart> parts;
    for (const pugi::xml_node& child : node.children()) {
        // Skips comments and stray text between the elements.
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) == "Briefing") {
            // If a layout has several briefings, the last one replaces those before it.
            layout.briefing = source.reading(child, [&child] { return readBriefing(child); });
        } else {
            parts.push_back(source.readPart(child, table));
        }
    }
    // Must come before checkWinnable, which counts the enemies in layout.parts.
    layout.parts = LayoutParts(std::move(parts), table);
    source.reading(node, [&] { checkWinnable(node, layout); });
    return layout;
}

}  // namespace

std::vector<LevelLayout> readLevelLayouts(std::string_view text, PartTable table) {
    // The nodes below are only handles into this document, so it has to outlive the loop.
    const pugi::xml_document document = game::xml::parse(text);
    std::vector<LevelLayout> layouts;
    // Layouts keep the order of the document, and children of the root with another name are
    // passed over. Without a <Level> the list is empty.
    for (const pugi::xml_node& node : game::xml::root(document).children("Level")) {
        layouts.push_back(readLayout(text, node, table));
    }
    return layouts;
}

}  // namespace scenes
