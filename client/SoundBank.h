#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace client {

// Mono 16-bit samples of every clip, synthesised from the short recipes of data/Sounds: each
// clip is a sum of layers (sine or square tones with a pitch sweep, or noise), each with its
// own start, length, attack and exponential decay.
class SoundBank {
public:
    static constexpr int kSampleRate = 22050;

    // A file that is missing or malformed gives a bank of no clips (every clip the blip), its
    // fault ("<path>, line N: reason") kept in damaged().
    static SoundBank load(const std::filesystem::path& recipes);
    // The fault of the recipes' file; empty when it was read.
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
