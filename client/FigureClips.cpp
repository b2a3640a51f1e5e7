#include "client/FigureClips.h"

#include <algorithm>
#include <cmath>

namespace client {

namespace {

// A share of a looping clip's cycle of its own for each figure, the same in every frame.
float stepOf(std::uint64_t id) {
    return static_cast<float>((id * 0x9E3779B97F4A7C15ull) >> 40) / static_cast<float>(1 << 24);
}

}  // namespace

std::span<const PlayedClip> FigureClips::played(std::uint64_t id, const ModelClip* wanted,
                                                float now, int hits, const ModelClip* flinch) {
    const auto [found, added] = figures_.try_emplace(id);
    Shown& shown = found->second;
    shown.seen = true;
    const bool flinching = !added && hits > shown.hits && flinch;
    shown.hits = std::max(shown.hits, hits);
    if (flinching) shown.flinchEnds = now + flinch->length;
    if (flinch && now < shown.flinchEnds) wanted = flinch;
    std::vector<Layer>& layers = shown.layers;
    if (added) {
        layers.push_back({wanted, now, 1});
    } else if (layers.back().clip != wanted || flinching) {
        if (layers.size() == kMostClips) layers.erase(layers.begin());
        layers.push_back({wanted, now, 0});
    }
    // The wanted clip gains weight at the fade's pace; the others keep their proportions in what
    // is left, and one left with next to nothing goes.
    Layer& newest = layers.back();
    const float step = std::max(0.0f, now - shown.last) / kFadeSeconds;
    newest.weight = std::min(1.0f, newest.weight + step);
    float others = 0;
    for (std::size_t i = 0; i + 1 < layers.size(); ++i) others += layers[i].weight;
    const float scale = others > 0 ? (1 - newest.weight) / others : 0;
    for (std::size_t i = 0; i + 1 < layers.size(); ++i) layers[i].weight *= scale;
    if (others <= 0) newest.weight = 1;
    std::erase_if(layers, [&](const Layer& l) { return &l != &layers.back() && l.weight < 1e-3f; });
    shown.last = now;
    played_.clear();
    for (const Layer& layer : layers) {
        const float elapsed = now - layer.since;
        const bool loops = layer.clip && layer.clip->loop;
        played_.push_back({layer.clip, loops ? elapsed + stepOf(id) * layer.clip->length : elapsed,
                           layer.weight});
    }
    return played_;
}

void FigureClips::sweep() {
    std::erase_if(figures_, [](const auto& entry) { return !entry.second.seen; });
    for (auto& entry : figures_) entry.second.seen = false;
}

}  // namespace client
