#pragma once

#include <array>

#include "scenes/parts/Part.h"

// Every kind of layout part, each defined in its own file of this folder, and the parts each
// layout document knows. A table's order is the build order: objects are created in it (the
// replay hash follows creation order) and a part finds the named objects of kinds before it.
namespace scenes::parts {

extern const PartKind kTerrain;     // Terrain.cpp: first, parts stand on it
extern const PartKind kGround;      // Box.cpp
extern const PartKind kCover;       // Box.cpp
extern const PartKind kStructure;   // Structure.cpp: before the enemies, who take cover at one
extern const PartKind kEnemy;       // Enemy.cpp
extern const PartKind kHostage;     // Hostage.cpp: after the enemies, which guard hostages
extern const PartKind kBarrel;      // Barrel.cpp
extern const PartKind kArea;        // Area.cpp
extern const PartKind kAnimal;      // Animal.cpp
extern const PartKind kVegetation;  // Vegetation.cpp: last, clear of what the others placed

// The parts of a campaign layout ("Levels/Dunmere").
inline constexpr std::array<const PartKind*, 8> kLevel{
    &kTerrain, &kGround, &kCover, &kStructure, &kEnemy, &kHostage, &kBarrel, &kVegetation};
// The parts of a hunting level ("Levels/Hunting").
inline constexpr std::array<const PartKind*, 6> kHunt{&kTerrain, &kGround, &kCover,
                                                      &kArea,    &kAnimal, &kVegetation};

}  // namespace scenes::parts
