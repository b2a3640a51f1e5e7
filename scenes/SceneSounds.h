#pragma once

#include <string_view>

namespace engine {
class Object;
}

namespace scenes {

// The clips that present a place to its listener, by season (the campaign's is "Dunmere"): the
// ground's steps and the ambience. A season not listed sounds as spring.
struct PlaceSounds {
    std::string_view season;
    std::string_view step;
    std::string_view ambience;
};
const PlaceSounds& placeSounds(std::string_view season);

// The player's own steps on the season's ground, heard from where the player is.
void addPlayerSteps(engine::Object& player, std::string_view season);
// The season's ambience, looping on `holder` for as long as the scene lasts.
void addAmbience(engine::Object& holder, std::string_view season);

}  // namespace scenes
