/*
 * Turns the hunting document into HuntingData and answers lookups in it. Each hunt is read in two
 * stages: its attributes and child elements fill a HuntLevel, and only then is the whole level
 * checked, because the check compares counts and area names across all children. A failed check
 * throws ParseError, so the caller gets complete data or none. The lookups scan from the front and
 * return pointers into the vectors, which hold only while those vectors are neither changed nor
 * destroyed.
 */
#include "scenes/HuntLayout.h"

#include <array>
#include <pugixml.hpp>

#include "profile/ParseError.h"
#include "profile/XmlText.h"
#include "scenes/LayoutAttributes.h"

namespace scenes {

namespace {

using game::Animals;
using game::ParseError;

// Spellings used in the document, for both a Kind's name and an Animal's kind. The document writes
// "Rabbit" although the enumerator is Rabit.
constexpr std::array<Named<Animals>, 4> kAnimalNames{{
    {"Deer", Animals::Deer},
    {"Bear", Animals::Bear},
    {"Rhino", Animals::Rhino},
    {"Rabbit", Animals::Rabit},
}};

HuntKind readKind(const pugi::xml_node& node) {
    HuntKind kind;
    readEnum(node, "name", kind.kind, kAnimalNames);
    readFloat(node, "hitPoints", kind.hitPoints);
    readInt(node, "score", kind.score);
    readInt(node, "bonus", kind.bonus);
    return kind;
}

// Sorts one child element into the level by its tag. Ground and Cover share the list of boxes, in
// document order.
void readContent(const pugi::xml_node& child, HuntLevel& level) {
    const std::string_view kind = child.name();
    if (kind == "Ground" || kind == "Cover") {
        level.boxes.push_back(readBox(child));
    } else if (kind == "Area") {
        HuntArea area;
        readText(child, "name", area.name);
        readVec3(child, "center", area.center);
        readFloat(child, "radius", area.radius);
        level.areas.push_back(area);
    } else if (kind == "Animal") {
        HuntAnimal animal;
        readEnum(child, "kind", animal.kind, kAnimalNames);
        readVec3(child, "position", animal.position);
        readFloat(child, "yaw", animal.yaw);
        readText(child, "area", animal.area);
        level.animals.push_back(animal);
    } else {
        // An unknown tag stops the reading instead of being skipped, so a misspelled element
        // cannot quietly vanish from the level.
        throw ParseError(where(child, "") + "is not a part of a hunting level");
    }
}

// Ranks are not stored with the animals but derived from their kind: two deer and a bear count as
// 2 for Soldiers, 1 for Chiefs and 0 for the rest.
int countOf(const HuntLevel& level, game::EnemyRank rank) {
    int count = 0;
    for (const HuntAnimal& animal : level.animals) count += rankOf(animal.kind) == rank ? 1 : 0;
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
        // A difference either way is refused. With soldiers given as 3 and two deer placed, the
        // message ends in "3 asked, 2 placed".
        if (countOf(level, rank) != count) {
            throw ParseError(where(node, game::rankName(rank)) + ": " + std::to_string(count) +
                             " asked, " + std::to_string(countOf(level, rank)) + " placed");
        }
    }
    if (mission.targetCount() < 1) {
        throw ParseError(where(node, "target") + ": no animal of the main target's rank");
    }
    // Runs after all children are read, so an animal may stand before its area in the document. An
    // empty name means no area and passes.
    for (const HuntAnimal& animal : level.animals) {
        if (!animal.area.empty() && !level.findArea(animal.area)) {
            throw ParseError(where(node, "area") + ": no area named '" + animal.area + "'");
        }
    }
}

HuntLevel readLevel(const pugi::xml_node& node) {
    HuntLevel level;
    level.mission = game::readHuntMission(node);
    readVec3(node, "start", level.start);
    readFloat(node, "startYaw", level.startYaw);
    for (const pugi::xml_node& child : node.children()) {
        // Comments and text between the elements can be nodes too; without this test they would
        // reach readContent and be refused as unknown parts.
        if (child.type() == pugi::node_element) readContent(child, level);
    }
    checkWinnable(node, level);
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
    // Reached only by a value outside the enumerators. With no default in the switch, compilers
    // can warn when a new animal is left out.
    return game::EnemyRank::Soldiers;
}

const HuntArea* HuntLevel::findArea(std::string_view name) const {
    for (const HuntArea& area : areas) {
        if (area.name == name) return &area;
    }
    return nullptr;
}

const HuntKind* HuntingData::findKind(Animals kind) const {
    for (const HuntKind& entry : kinds) {
        if (entry.kind == kind) return &entry;
    }
    return nullptr;
}

// `number` is compared with the mission's own number, not with a position in the list. Of two
// levels with the same series and number, the first in the document wins.
const HuntLevel* HuntingData::findLevel(std::string_view series, std::string_view season,
                                        int number) const {
    for (const HuntLevel& level : levels) {
        if (game::inSeries(level.mission, series, season) && level.mission.number == number) {
            return &level;
        }
    }
    return nullptr;
}

// Counts levels and ignores their numbers: a series numbered 1, 2 and 4 has length 3, so the
// length equals the last number only if the numbering starts at 1 and has no gaps.
int HuntingData::seriesLength(std::string_view series, std::string_view season) const {
    int length = 0;
    for (const HuntLevel& level : levels) {
        length += game::inSeries(level.mission, series, season) ? 1 : 0;
    }
    return length;
}

// Kinds and hunts may be mixed in the document, as each is collected in its own pass. Other
// elements directly under the root are passed over, unlike those inside a hunt.
HuntingData readHuntingData(std::string_view text) {
    const pugi::xml_document document = game::xml::parse(text);
    HuntingData data;
    const pugi::xml_node root = game::xml::root(document);
    for (const pugi::xml_node& node : root.children("Kind")) data.kinds.push_back(readKind(node));
    for (const pugi::xml_node& node : root.children("Hunt")) data.levels.push_back(readLevel(node));
    return data;
}

}  // namespace scenes
