#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "mission/HuntMission.h"
#include "opponents/Animals.h"
#include "opponents/EnemyRank.h"
#include "scenes/parts/Part.h"
#include "scenes/parts/Parts.h"

namespace scenes {

// What an animal of a kind is worth: its hit points and the score and bonus cash of its kill.
struct HuntKind {
    game::Animals kind = game::Animals::Deer;
    float hitPoints = 100;
    int score = 0;
    int bonus = 0;
};

// One hunting level: what it hands to the mission, its player start and its parts (ground,
// cover, wander areas, animals). Positions are metres from the level's origin.
struct HuntLevel {
    game::HuntMission mission;
    engine::Vec3 start;
    float startYaw = 0;
    LayoutParts parts;
};

struct HuntingData {
    std::vector<HuntKind> kinds;
    std::vector<HuntLevel> levels;

    // The "Sniper" series is looked up by its season, the other series by their name alone.
    const HuntLevel* findLevel(std::string_view series, std::string_view season, int number) const;
    // Levels of a series (of one season for "Sniper").
    int seriesLength(std::string_view series, std::string_view season) const;
};

// The rank whose kill counters a kill of `kind` advances: deer Soldiers, rabbits Rangers,
// rhinos Commandors, bears Chiefs.
game::EnemyRank rankOf(game::Animals kind);

// Reads "Levels/Hunting", whose <Hunt> elements hold parts of `table`. Throws ParseError naming
// the line, the level and the attribute on a malformed document, and on a level that could not
// be won (its counts differ from its animals, or it has no main target).
HuntingData readHuntingData(std::string_view text, PartTable table = parts::kHunt);

}  // namespace scenes
