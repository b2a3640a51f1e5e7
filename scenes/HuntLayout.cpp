/*
 * Turns the hunting document into kinds and levels, and rejects a level whose parts do not fit
 * together. For each hunt, readLevel takes the mission and the player's start first, then the
 * parts, and compares the two once both are there. A failed check throws ParseError, so one bad
 * hunt fails the whole document instead of being left out. rankOf links the animals to the
 * mission's counts: the check tallies placed animals by the rank it gives them.
 */
#include "scenes/HuntLayout.h"

#include <any>
#include <array>
#include <pugixml.hpp>
#include <utility>

#include "profile/ParseError.h"
#include "profile/XmlText.h"
#include "scenes/LayoutAttributes.h"
#include "scenes/parts/Animal.h"
#include "scenes/parts/Area.h"

namespace scenes {

namespace {

using game::Animals;
using game::ParseError;

HuntKind readKind(const pugi::xml_node& node) {
    HuntKind kind;
    readAnimal(node, "name", kind.kind);
    readFloat(node, "hitPoints", kind.hitPoints, kNotNegative);
    readInt(node, "score", kind.score);
    readInt(node, "bonus", kind.bonus);
    return kind;
}

int countOf(const HuntLevel& level, game::EnemyRank rank) {
    int count = 0;
    for (const HuntAnimal* animal : level.parts.all<HuntAnimal>()) {
        count += rankOf(animal->kind) == rank ? 1 : 0;
    }
    return count;
}

// The counts handed to the mission must be the animals the level holds, and there must be a
// main target to kill, or the hunt could not be won.
void checkWinnable(const pugi::xml_node& node, const HuntLevel& level) {
    const game::HuntMission& mission = level.mission;
    const std::array<std::pair<game::EnemyRank, int>, 4> counts{{
        {game::EnemyRank::Chiefs, mission.chiefs},
        {game::EnemyRank::Commandors, mission.commandors},
        {game::EnemyRank::Soldiers, mission.soldiers},
        {game::EnemyRank::Rangers, mission.rangers},
    }};
    for (const auto& [rank, count] : counts) {
        // A surplus fails as well as a shortage: with 2 Soldiers asked and 3 deer placed, the
        // message ends in "2 asked, 3 placed".
        if (countOf(level, rank) != count) {
            throw ParseError(where(node, game::rankName(rank)) + ": " + std::to_string(count) +
                             " asked, " + std::to_string(countOf(level, rank)) + " placed");
        }
    }
    if (mission.targetCount() < 1) {
        throw ParseError(where(node, "target") + ": no animal of the main target's rank");
    }
}

// An animal keeps to an area of its own level; the message names the animal's line.
void checkAreas(const HuntLevel& level, const LayoutSource& source) {
    for (const LayoutPart& part : level.parts.list()) {
        const auto* animal = std::any_cast<HuntAnimal>(&part.value);
        // The pointer form of any_cast gives nullptr for parts that are not animals, which are
        // skipped. An animal with an empty area passes, as it names none to look up.
        if (animal && !animal->area.empty() && !level.parts.named<HuntArea>(animal->area)) {
            throw ParseError(source.at(part.line) + "<Animal> area: no area named '" +
                             animal->area + "'");
        }
    }
}

// "hunt Rifle 3", "hunt Sniper Spring 3".
std::string nameOf(const pugi::xml_node& node) {
    std::string name = "hunt";
    // pugixml reads a missing attribute as an empty string, so it is left out of the name without
    // a doubled space.
    for (const char* attribute : {"series", "season", "level"}) {
        const std::string_view value = node.attribute(attribute).as_string();
        if (!value.empty()) name.append(" ").append(value);
    }
    return name;
}

HuntLevel readLevel(std::string_view text, const pugi::xml_node& node, PartTable table) {
    const LayoutSource source(text, nameOf(node));
    HuntLevel level;
    source.reading(node, [&] {
        level.mission = game::readHuntMission(node);
        readVec3(node, "start", level.start);
        readFloat(node, "startYaw", level.startYaw);
    });
    std::vector<LayoutPart> parts;
    for (const pugi::xml_node& child : node.children()) {
        // Comments and text between the parts are nodes too, so only elements are read as parts.
        if (child.type() == pugi::node_element) parts.push_back(source.readPart(child, table));
    }
    level.parts = LayoutParts(std::move(parts), table);
    // Both checks read level.parts, so they follow its assignment. checkAreas stays outside
    // reading because it puts the animal's own line in its message, not the hunt's.
    source.reading(node, [&] { checkWinnable(node, level); });
    checkAreas(level, source);
    return level;
}

}  // namespace

game::EnemyRank rankOf(Animals kind) {
    switch (kind) {
        case Animals::Deer:
            return game::EnemyRank::Soldiers;
        case Animals::Rabit:
            return game::EnemyRank::Rangers;
        case Animals::Rhino:
            return game::EnemyRank::Commandors;
        case Animals::Bear:
            return game::EnemyRank::Chiefs;
    }
    // Reached only by a value outside the cases above, which then counts like a deer.
    return game::EnemyRank::Soldiers;
}

// Where two levels match, the first in the document wins. The pointer leads into levels, so it
// holds only while this data lives and the vector is left unchanged.
const HuntLevel* HuntingData::findLevel(std::string_view series, std::string_view season,
                                        int number) const {
    for (const HuntLevel& level : levels) {
        if (game::inSeries(level.mission, series, season) && level.mission.number == number) {
            return &level;
        }
    }
    return nullptr;
}

// Counts levels without looking at their numbers: a series numbered 1, 2 and 4 has length 3,
// though findLevel gives nullptr for 3.
int HuntingData::seriesLength(std::string_view series, std::string_view season) const {
    int length = 0;
    for (const HuntLevel& level : levels) {
        length += game::inSeries(level.mission, series, season) ? 1 : 0;
    }
    return length;
}

HuntingData readHuntingData(std::string_view text, PartTable table) {
    const pugi::xml_document document = game::xml::parse(text);
    HuntingData data;
    const pugi::xml_node root = game::xml::root(document);
    for (const pugi::xml_node& node : root.children("Kind")) {
        const LayoutSource source(text, "kind " + std::string(node.attribute("name").as_string()));
        data.kinds.push_back(source.reading(node, [&node] { return readKind(node); }));
    }
    for (const pugi::xml_node& node : root.children("Hunt")) {
        data.levels.push_back(readLevel(text, node, table));
    }
    return data;
}

}  // namespace scenes
