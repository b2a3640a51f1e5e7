#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/sound/Dsp.h"

namespace client {

// Mono 16-bit samples of every clip, synthesised from the recipes of data/Sounds/Sounds.xml
// (client/sound/SoundRecipe.h: tones, filtered noise, struck bodies, voices and strings under
// envelopes, heard in generated rooms).
class SoundBank {
public:
    static constexpr int kSampleRate = sound::kSampleRate;
    // A placed clip named NAME that has a recipe NAME_far sounds as that one from this far on:
    // a shot heard across the valley is its echoing tail, not its crack.
    static constexpr std::string_view kFarSuffix = "_far";

    // A missing or malformed file gives a bank of no clips (every clip the blip); a malformed
    // recipe is left out. Each fault ("<path>, line N: reason") is kept in damaged().
    static SoundBank load(const std::filesystem::path& recipes);
    // The first fault of the recipes' file; empty when all of it was read.
    const std::string& damaged() const { return damaged_; }

    // Samples of `clip`; a clip no recipe names sounds as a short neutral blip.
    const std::vector<std::int16_t>& samples(std::string_view clip) const;
    bool has(std::string_view clip) const { return clips_.count(std::string(clip)) != 0; }
    const std::unordered_map<std::string, std::vector<std::int16_t>>& clips() const {
        return clips_;
    }

private:
    std::unordered_map<std::string, std::vector<std::int16_t>> clips_;
    std::vector<std::int16_t> fallback_;
    std::string damaged_;
};

}  // namespace client
