#include "client/sound/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <utility>

#include "client/XmlFile.h"
#include "client/sound/SoundRecipe.h"
#include "client/sound/Synth.h"

namespace client {

namespace {

std::vector<std::int16_t> toShorts(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float v) {
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
    });
    return out;
}

// Every clip, on as many threads as the machine offers (up to eight): each clip's numbers are its
// own, so the samples are the same whichever thread makes them, and a start-up waits for the
// longest clip rather than for all of them.
std::vector<std::pair<std::string, std::vector<std::int16_t>>> renderAll(
    const sound::Recipes& read) {
    std::vector<std::pair<std::string, std::vector<std::int16_t>>> made(read.clips.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < read.clips.size(); i = next++) {
            made[i] = {read.clips[i].name, toShorts(sound::render(read.clips[i], read.rooms))};
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::jthread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    helpers.clear();  // joins them: each may still be making its last clip
    return made;
}

}  // namespace

SoundBank SoundBank::load(const std::filesystem::path& recipes) {
    SoundBank bank;
    try {
        const XmlFile file(recipes, "Sounds");
        const sound::Recipes read = sound::readRecipes(file);
        for (auto& [clip, samples] : renderAll(read)) bank.clips_[clip] = std::move(samples);
        if (!read.faults.empty()) bank.damaged_ = read.faults.front();
    } catch (const std::runtime_error& error) {
        bank.damaged_ = error.what();
    }
    sound::Clip blip;
    blip.length = 0.12f;
    sound::Layer tone;
    tone.frequency = 660;
    tone.gain = 0.3f;
    tone.decay = 30;
    blip.layers.push_back(tone);
    bank.fallback_ = toShorts(sound::render(blip, {}));
    return bank;
}

const std::vector<std::int16_t>& SoundBank::samples(std::string_view clip) const {
    const auto found = clips_.find(std::string(clip));
    return found == clips_.end() ? fallback_ : found->second;
}

}  // namespace client
