#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "client/model/Model.h"

namespace client {

// Which clips each figure shows and since when, kept from frame to frame for the picture alone:
// nothing of the game reads it. A figure that changes clip fades the new one in over
// kFadeSeconds and what it showed out in step, so its limbs never jump, even when it changes
// again before a fade has ended.
class FigureClips {
public:
    static constexpr float kFadeSeconds = 0.2f;

    // The clips figure `id` shows at `now` (seconds of game time) when it is to show `wanted`
    // (null: its model as made). `hits` counts the blows it took so far: each new one plays
    // `flinch` (when there is one) once over whatever it shows. Figures walking the same clip
    // are out of step with each other.
    std::span<const PlayedClip> played(std::uint64_t id, const ModelClip* wanted, float now,
                                       int hits = 0, const ModelClip* flinch = nullptr);
    // Forgets the figures not asked about since the last call: they are gone or hidden.
    void sweep();

private:
    static constexpr std::size_t kMostClips = 4;
    // A clip a figure shows: since when and with what share of its pose.
    struct Layer {
        const ModelClip* clip = nullptr;
        float since = 0;
        float weight = 0;
    };
    struct Shown {
        std::vector<Layer> layers;  // the newest, the one wanted, last
        float last = 0;
        int hits = 0;
        float flinchEnds = -1;
        bool seen = true;
    };
    std::unordered_map<std::uint64_t, Shown> figures_;
    std::vector<PlayedClip> played_;
};

}  // namespace client
