#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "mission/HuntMission.h"
#include "opponents/Animals.h"
#include "opponents/EnemyRank.h"
#include "scenes/LevelLayout.h"

namespace scenes {

// What an animal of a kind is worth: its hit points and the score and bonus cash of its kill.
struct HuntKind {
    game::Animals kind = game::Animals::Deer;
    float hitPoints = 100;
    int score = 0;
    int bonus = 0;
};

// Where the animals of a group wander: wander points are kept within `radius` of `center`.
struct HuntArea {
    std::string name;
    engine::Vec3 center;
    float radius = 30;
};

struct HuntAnimal {
    game::Animals kind = game::Animals::Deer;
    engine::Vec3 position;
    float yaw = 0;
    std::string area;  // the name of a HuntArea of the level; empty for none
};

// One hunting level: what it hands to the mission, its player start, ground and cover, wander
// areas and animals. Positions are metres from the level's origin.
struct HuntLevel {
    game::HuntMission mission;
    engine::Vec3 start;
    float startYaw = 0;
    std::vector<LayoutBox> boxes;
    std::vector<HuntArea> areas;
    std::vector<HuntAnimal> animals;

    const HuntArea* findArea(std::string_view name) const;
};

struct HuntingData {
    std::vector<HuntKind> kinds;
    std::vector<HuntLevel> levels;

    const HuntKind* findKind(game::Animals kind) const;
    // The "Sniper" series is looked up by its season, the other series by their name alone.
    const HuntLevel* findLevel(std::string_view series, std::string_view season, int number) const;
    // Levels of a series (of one season for "Sniper").
    int seriesLength(std::string_view series, std::string_view season) const;
};

// The rank whose kill counters a kill of `kind` advances: deer Soldiers, rabbits Rangers,
// rhinos Commandors, bears Chiefs.
game::EnemyRank rankOf(game::Animals kind);

// Reads "Levels/Hunting". Throws ParseError on a malformed document, and on a level that
// could not be won (its counts differ from its animals, or it has no main target).
HuntingData readHuntingData(std::string_view text);

}  // namespace scenes
