#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

// The sounds a player who cannot hear them is told of: each a caption, and how near it must be
// to be told (a shot across the valley counts, a step only close by).
enum class SoundCue : std::uint8_t {
    None,
    Gunshot,
    Explosion,
    AlertShout,
    HurtCry,
    DeathCry,
    HostageCall,
    FootstepsNear,
    AnimalCall,
    AnimalCharge,
};

struct SoundCueRow {
    SoundCue cue;
    std::string_view caption;
    float range;  // metres from the listener
};

// The one list of the cues, in the order above.
inline constexpr std::array<SoundCueRow, 9> kSoundCues{{
    {SoundCue::Gunshot, "Gunshot", 150},
    {SoundCue::Explosion, "Explosion", 250},
    {SoundCue::AlertShout, "Enemy shouts an alert", 90},
    {SoundCue::HurtCry, "Enemy cries out in pain", 50},
    {SoundCue::DeathCry, "Dying scream", 60},
    {SoundCue::HostageCall, "Hostage calls for help", 80},
    {SoundCue::FootstepsNear, "Footsteps nearby", 12},
    {SoundCue::AnimalCall, "Animal call", 60},
    {SoundCue::AnimalCharge, "Animal charging", 80},
}};

// The row of `cue`; None has none.
constexpr const SoundCueRow* cueRow(SoundCue cue) {
    for (const SoundCueRow& row : kSoundCues) {
        if (row.cue == cue) return &row;
    }
    return nullptr;
}

}  // namespace engine
