/*
 * Reads the level document into plain layout values, one for each Level element, in document
 * order. A level's own attributes are read first, then its child elements are sorted by name into
 * boxes, enemies, hostages, barrels and the briefing, and last the kill target is checked against
 * the enemies found. Fields whose attribute is absent keep the defaults of their struct. An error
 * in one level throws out of the whole read, so the caller gets no partial list.
 */
#include "scenes/LevelLayout.h"

#include <array>
#include <pugixml.hpp>
#include <sstream>
#include <utility>

#include "profile/ParseError.h"
#include "profile/XmlText.h"
#include "scenes/LayoutAttributes.h"

namespace scenes {

namespace {

using game::ParseError;

// The names are matched exactly, case included. An enum value without a row here cannot be written
// in a document: readEnum throws on its name.
constexpr std::array<Named<game::EnemyType>, 7> kKinds{{
    {"Attacking", game::EnemyType::Attacking},
    {"Static", game::EnemyType::Static},
    {"Sniper", game::EnemyType::Sniper},
    {"Hostages", game::EnemyType::Hostages},
    {"Rocket", game::EnemyType::Rocket},
    {"MoveLeftRight", game::EnemyType::MoveLeftRight},
    {"HideLeftRight", game::EnemyType::HideLeftRight},
}};
constexpr std::array<Named<game::LevelGun>, 2> kGuns{{
    {"Sniper", game::LevelGun::Sniper},
    {"Assault", game::LevelGun::Assault},
}};

void readEnemyGun(const pugi::xml_node& node, LayoutGun& gun) {
    readFloat(node, "damage", gun.damage);
    readInt(node, "burst", gun.burstShots);
    readInt(node, "randomShots", gun.randomShots);
    readFloat(node, "fireRate", gun.fireRate);
}

void readEnemyTimes(const pugi::xml_node& node, LayoutEnemy& enemy) {
    readFloat(node, "walkSpeed", enemy.walkSpeed);
    readFloat(node, "runSpeed", enemy.runSpeed);
    readFloat(node, "attackTime", enemy.attackTime);
    readFloat(node, "waitOnTarget", enemy.waitOnTarget);
    readFloat(node, "fireInterval", enemy.fireInterval);
    readFloat(node, "sniperDelay", enemy.sniperDelay);
    readFloat(node, "hostageFireTime", enemy.hostageFireTime);
    readFloat(node, "coverIn", enemy.coverIn);
    readFloat(node, "coverOut", enemy.coverOut);
}

// Starts from a default enemy, so an element states just what differs. An attribute that is not
// listed here is ignored, whereas an unknown element throws in readContent.
LayoutEnemy readEnemy(const pugi::xml_node& node) {
    LayoutEnemy enemy;
    readText(node, "name", enemy.name);
    readEnum(node, "kind", enemy.kind, kKinds);
    readEnum(node, "rank", enemy.rank, kRanks);
    readVec3(node, "position", enemy.position);
    readFloat(node, "yaw", enemy.yaw);
    readFloat(node, "hitPoints", enemy.hitPoints);
    readBool(node, "wave", enemy.wave);
    readBool(node, "alertAtStart", enemy.alertAtStart);
    readBool(node, "canCrouch", enemy.canCrouch);
    // Point lists have no reader of their own; going through read gives them the same handling of
    // absence and errors. The list is assigned only after the whole text has parsed.
    read(node, "patrol", enemy.patrol, parsePoints);
    read(node, "attack", enemy.attack, parsePoints);
    readEnemyTimes(node, enemy);
    readEnemyGun(node, enemy.gun);
    return enemy;
}

LayoutHostage readHostage(const pugi::xml_node& node) {
    LayoutHostage hostage;
    readText(node, "name", hostage.name);
    readText(node, "guard", hostage.guard);
    readVec3(node, "position", hostage.position);
    readFloat(node, "yaw", hostage.yaw);
    readFloat(node, "hitPoints", hostage.hitPoints);
    readFloat(node, "killTime", hostage.killTime);
    return hostage;
}

LayoutBriefing readBriefing(const pugi::xml_node& node) {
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
    readInt(node, "health", layout.health);
    // The number of kills asked, not the number of Enemy elements; checkWinnable compares the two
    // later.
    readInt(node, "enemyCount", layout.enemyCount);
    readBool(node, "respawn", layout.respawn);
    readInt(node, "respawnCount", layout.respawnCount);
    readInt(node, "timerCount", layout.timerCount);
    readBool(node, "timeBase", layout.timeBase);
    readBool(node, "silenced", layout.silenced);
}

void readContent(const pugi::xml_node& child, LevelLayout& layout) {
    const std::string_view kind = child.name();
    // A second Briefing replaces the first, while the other elements add up.
    if (kind == "Briefing") {
        layout.briefing = readBriefing(child);
    } else if (kind == "Ground" || kind == "Cover") {
        layout.boxes.push_back(readBox(child));
    } else if (kind == "Enemy") {
        layout.enemies.push_back(readEnemy(child));
    } else if (kind == "Hostage") {
        layout.hostages.push_back(readHostage(child));
    } else if (kind == "Barrel") {
        LayoutBarrel barrel;
        readVec3(child, "position", barrel.position);
        layout.barrels.push_back(barrel);
    } else {
        throw ParseError(where(child, "") + "is not a part of a level layout");
    }
}

// A layout whose kill target exceeds its enemies could never be won.
void checkWinnable(const pugi::xml_node& node, const LevelLayout& layout) {
    const auto enemies = static_cast<int>(layout.enemies.size());
    // Valid targets run from 1 to the number of enemies, wave enemies included: with 4 enemies, 1
    // to 4 pass, while 0 and 5 throw.
    if (layout.enemyCount < 1 || layout.enemyCount > enemies) {
        throw ParseError(where(node, "enemyCount") + ": " + std::to_string(layout.enemyCount) +
                         " kills asked of " + std::to_string(enemies) + " enemies");
    }
}

LevelLayout readLayout(const pugi::xml_node& node) {
    LevelLayout layout;
    readRecord(node, layout);
    for (const pugi::xml_node& child : node.children()) {
        // Text nodes have an empty name and would end in readContent's throw, so anything but an
        // element is passed over.
        if (child.type() == pugi::node_element) readContent(child, layout);
    }
    // Must come after the loop, since the enemies are counted from the filled list.
    checkWinnable(node, layout);
    return layout;
}

}  // namespace

std::vector<LevelLayout> readLevelLayouts(std::string_view text) {
    // pugixml nodes are handles into the document, so it is held in a local until the loop is
    // done.
    const pugi::xml_document document = game::xml::parse(text);
    std::vector<LevelLayout> layouts;
    // Children of the root with another name are skipped.
    for (const pugi::xml_node& node : game::xml::root(document).children("Level")) {
        layouts.push_back(readLayout(node));
    }
    return layouts;
}

}  // namespace scenes
