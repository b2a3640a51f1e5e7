/*
 * Synthesises sound clips from XML recipes when the bank is loaded, so that playing one later is
 * just a lookup. Each clip's layers are added into one float buffer, which is then limited and
 * turned into 16-bit samples. A built-in recipe takes the same path to make the sound used for
 * names the bank lacks.
 */
#include "client/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <stdexcept>
#include <string_view>

#include "client/XmlFile.h"
#include "engine/core/Fnv1a.h"
#include "engine/core/Random.h"

namespace client {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kMaxClipSeconds = 30;

// One layer of a clip. The values here are the ones `render` keeps for attributes a recipe leaves
// out.
struct Layer {
    std::string wave;  // "sine", "square", "noise"
    float frequency = 440;
    float sweep = 0;  // Hz per second
    float gain = 0.5f;
    float start = 0;
    float length = -1;  // seconds; below 0: to the end of the clip
    float attack = 0.002f;
    float decay = 0;  // per second
};

// Adds one layer onto what `out` already holds. The buffer never grows: whatever runs past the
// clip's end is cut off, and a layer starting after it adds nothing.
void mix(std::vector<float>& out, const Layer& layer, engine::Random& noise) {
    const auto first = static_cast<std::size_t>(layer.start * SoundBank::kSampleRate);
    const std::size_t count = layer.length < 0
                                  ? out.size()
                                  : static_cast<std::size_t>(layer.length * SoundBank::kSampleRate);
    float phase = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / SoundBank::kSampleRate;
        // A linear rise times an exponential fall. With an attack of 0.002 s the rise is at half
        // after 0.001 s; with a decay of 30 about 5% is left after 0.1 s. The floor of 1e-4 keeps
        // an attack of 0 from dividing by zero.
        const float envelope =
            std::min(1.0f, t / std::max(layer.attack, 1e-4f)) * std::exp(-layer.decay * t);
        // Phase counts cycles and is summed sample by sample, so a sweep bends the pitch without
        // jumps in the wave. At 440 Hz a step is about 0.02, some 50 samples a cycle.
        phase += (layer.frequency + layer.sweep * t) / SoundBank::kSampleRate;
        // Keeps only the share of the current cycle, which the square wave's test against 0.5
        // relies on; floor also wraps a phase that a downward sweep drives below zero.
        phase -= std::floor(phase);
        float wave = 0;
        if (layer.wave == "noise")
            wave = noise.range(-1.0f, 1.0f);
        else if (layer.wave == "square")
            wave = phase < 0.5f ? 1.0f : -1.0f;
        else
            wave = std::sin(phase * kTwoPi);
        out[first + i] += wave * envelope * layer.gain;
    }
}

std::vector<std::int16_t> render(const pugi::xml_node& clip) {
    // A missing length gives 0.3 s, and the lower bound still leaves 220 samples.
    const float seconds =
        std::clamp(clip.attribute("length").as_float(0.3f), 0.01f, kMaxClipSeconds);
    std::vector<float> mixed(static_cast<std::size_t>(seconds * SoundBank::kSampleRate), 0.0f);
    // Seeded by the clip's name, so a clip sounds the same in every run and every build.
    const std::string_view name = clip.attribute("name").as_string();
    engine::Random noise(engine::fnv1a(engine::kFnv1aStart, name.data(), name.size()));
    // Each child element is a layer and its name the wave; a name other than noise or square
    // sounds as a sine. The layers draw from one generator, so adding or moving a noise layer
    // changes the noise of those after it.
    for (const pugi::xml_node node : clip.children()) {
        Layer layer;
        layer.wave = node.name();
        layer.frequency = node.attribute("frequency").as_float(layer.frequency);
        layer.sweep = node.attribute("sweep").as_float();
        layer.gain = node.attribute("gain").as_float(layer.gain);
        // A negative start would become an invalid index when `mix` converts it to an unsigned
        // offset.
        layer.start = std::max(0.0f, node.attribute("start").as_float());
        layer.length = node.attribute("length").as_float(-1);
        layer.attack = node.attribute("attack").as_float(layer.attack);
        layer.decay = node.attribute("decay").as_float();
        mix(mixed, layer, noise);
    }
    std::vector<std::int16_t> samples(mixed.size());
    std::transform(mixed.begin(), mixed.end(), samples.begin(), [](float v) {
        // Layers can add up past full scale, so the sum is limited before the conversion: 0.5
        // becomes 16000, and 1.3 becomes 32000 instead of overflowing 16 bits.
        return static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32000);
    });
    return samples;
}

}  // namespace

SoundBank SoundBank::load(const std::filesystem::path& recipes) {
    SoundBank bank;
    try {
        const XmlFile source(recipes, "Sounds");
        for (const pugi::xml_node clip : source.root().children("Clip")) {
            // When two recipes share a name, the later one replaces the earlier.
            bank.clips_[clip.attribute("name").as_string()] = render(clip);
        }
    } catch (const std::runtime_error& error) {
        bank.damaged_ = error.what();
    }
    // Made outside the try block, so the fallback exists even when the recipes could not be read.
    pugi::xml_document blip;
    blip.load_string(
        "<Clip name='blip' length='0.12'><sine frequency='660' gain='0.3' decay='30'/></Clip>");
    bank.fallback_ = render(blip.child("Clip"));
    return bank;
}

// Looks up without inserting. The reference points into the bank, so it must not outlive it.
const std::vector<std::int16_t>& SoundBank::samples(std::string_view clip) const {
    const auto found = clips_.find(std::string(clip));
    return found == clips_.end() ? fallback_ : found->second;
}

}  // namespace client
