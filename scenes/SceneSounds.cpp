/*
 * Maps a season to its clip names and attaches the audio components that play them. Both add
 * functions look the season up through placeSounds, and both leave the object untouched when the
 * audio output is not listening, so later code cannot count on finding a source there.
 */
#include "scenes/SceneSounds.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Footsteps.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace scenes {

namespace {

// Spring has to stay the first row, because placeSounds falls back to the front of the table.
constexpr std::array<PlaceSounds, 4> kPlaces{{
    {"Spring", "step_grass", "ambience_spring"},
    {"Autumn", "step_leaves", "ambience_autumn"},
    {"Snow", "step_snow", "ambience_snow"},
    {"Dunmere", "step_dirt", "ambience_campaign"},
}};

constexpr float kStepSeconds = 0.35f;
constexpr float kAmbienceSeconds = 16;

}  // namespace

// The reference points into a constant table and its views into literals, so a caller may keep
// them.
const PlaceSounds& placeSounds(std::string_view season) {
    const auto found = std::find_if(kPlaces.begin(), kPlaces.end(), [&](const PlaceSounds& place) {
        return place.season == season;
    });
    // For example, "Desert" matches no row and gets step_grass and ambience_spring.
    return found == kPlaces.end() ? kPlaces.front() : *found;
}

void addPlayerSteps(engine::Object& player, std::string_view season) {
    if (!player.runtime().state<engine::AudioOutput>().listening()) return;
    auto& source = player.addComponent<engine::AudioSource>(engine::AudioSource::kPresentation);
    source.priority = engine::AudioPriority::Own;
    auto& steps = player.addComponent<engine::Footsteps>();
    steps.source = source;
    // The table holds views, so the name is copied into a string for the clip.
    steps.step = engine::makeAudioClip(std::string(placeSounds(season).step), kStepSeconds);
    steps.volume = 0.4f;
}

// Added while the scene is built: the source starts when the building ends and it wakes. A run
// without a sound device plays none of it.
void addAmbience(engine::Object& holder, std::string_view season) {
    if (!holder.runtime().state<engine::AudioOutput>().listening()) return;
    auto& source = holder.addComponent<engine::AudioSource>(engine::AudioSource::kPresentation);
    source.priority = engine::AudioPriority::Cue;
    source.setVolume(0.5f);  // a bed under the game, never over it
    source.setLoop(true);
    source.setClip(
        engine::makeAudioClip(std::string(placeSounds(season).ambience), kAmbienceSeconds));
    source.setPlayOnAwake(true);
}

}  // namespace scenes
