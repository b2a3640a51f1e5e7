/*
 * Renders a clip's recipe into float samples. For each layer, instancesOf lists every sounding
 * with its start, length and pitch, and renderInstance makes each one sample by sample and adds it
 * to the clip's buffer through Target. The room, the closing fade and the level follow, in that
 * order, on the finished mix. One random generator seeded by the clip runs through all layers, so
 * an added or reordered draw changes the noise that comes after it. Nothing is kept between calls,
 * which lets SoundBank render clips on several threads at once.
 */
#include "client/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "client/sound/Dsp.h"
#include "engine/core/Random.h"

namespace client::sound {

namespace {

// Tuning a filter for every sample would be costly. The swell's level is also taken at this step,
// so level and cutoff move together.
constexpr std::size_t kRetune = 32;  // samples between retunings of a moving filter

// One sounding of a layer: a repeat, a scattered copy or a note.
struct Instance {
    // Seconds from the phrase's start while instancesOf builds the phrase, and from the clip's
    // start in the list it returns.
    float start = 0;
    float length = 0;
    float frequency = 0;
};

// Where a layer's samples land: a loop wraps them onto its start, a clip drops what is past it.
struct Target {
    std::vector<float>& samples;
    bool loop;

    // The modulo needs a buffer that is not empty, which render ensures by making at least one
    // sample. In a loop of 1000 samples, sample 1003 lands on 3.
    void add(std::size_t at, float value) const {
        if (loop) {
            samples[at % samples.size()] += value;
        } else if (at < samples.size()) {
            samples[at] += value;
        }
    }
};

// Negative times become 0 before the cast, as converting a negative float to an unsigned type is
// undefined. Fractions of a sample are cut off.
std::size_t samplesOf(float seconds) {
    return static_cast<std::size_t>(std::max(0.0f, seconds) * kSampleRate);
}

// The phase is a share of one cycle, from 0 up to but not including 1. The triangle starts at -1,
// crosses 0 at a quarter and reaches 1 at the half.
float waveAt(Wave wave, float phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase * kTwoPi);
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Triangle:
            return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
    }
    return 0;
}

// A slow swell from 0 to 1, a new level every half second joined smoothly (wind's gusts).
class Swell {
public:
    explicit Swell(engine::Random& random)
        : random_(random), from_(random.value()), to_(random.value()) {}
    // The half cosine eases from one level to the next: it gives 0 at the start of a span and
    // nears 1 at its end, where the old target becomes the new start, so the level does not jump.
    float next() {
        if (++at_ >= kSpan) {
            at_ = 0;
            from_ = to_;
            to_ = random_.value();
        }
        const float t = static_cast<float>(at_) / kSpan;
        return from_ + (to_ - from_) * (0.5f - 0.5f * std::cos(t * kTwoPi / 2));
    }

private:
    static constexpr std::size_t kSpan = kSampleRate / 2;
    engine::Random& random_;
    float from_, to_;
    std::size_t at_ = 0;
};

// A throat's pulses: a smooth puff each cycle, differentiated as the lips radiate it.
class Glottis {
public:
    Glottis(const Layer& layer, engine::Random& random) : layer_(layer), random_(random) {}
    // Wobble and shimmer are drawn once a cycle, when the phase wraps, so a pulse keeps its shape.
    // At roughness 1 the pitch strays by up to 12 percent and the puff shrinks to as little as
    // 0.4. The frequency must be above 0, as it is divided by below.
    float next(float frequency) {
        phase_ += frequency * wobble_ / kSampleRate;
        if (phase_ >= 1) {
            phase_ -= std::floor(phase_);
            wobble_ = 1 + layer_.roughness * random_.range(-0.12f, 0.12f);
            shimmer_ = 1 - layer_.roughness * random_.range(0.0f, 0.6f);
        }
        // The throat is open for the first 45 percent of the cycle and shut for the rest. Squaring
        // the half sine makes the puff start and end without a corner.
        const float open = phase_ < 0.45f ? std::sin(phase_ / 0.45f * kTwoPi / 2) : 0.0f;
        const float puff = open * open * shimmer_;
        // A higher pitch makes the puff rise faster in proportion, so dividing by the frequency
        // keeps the loudness alike at every pitch. The steepest slope is about 7 per cycle, which
        // the 4 brings down to about 1.75.
        const float radiated = (puff - last_) * kSampleRate / (frequency * 4);
        last_ = puff;
        return radiated + layer_.breath * random_.range(-1.0f, 1.0f);
    }

private:
    const Layer& layer_;
    engine::Random& random_;
    float phase_ = 0, last_ = 0, wobble_ = 1, shimmer_ = 1;
};

// The parts multiply, so in a sounding shorter than attack plus release they overlap and full
// level is not reached. The release counts back from the end: with a length of 0.3 and a release
// of 0.01, the level at 0.295 is half. An attack or release of 0 is left out, which also avoids
// dividing by 0.
float envelopeAt(const Layer& layer, float t, float length) {
    float level = layer.attack > 0 ? std::min(1.0f, t / layer.attack) : 1.0f;
    level *= std::exp(-layer.decay * t);
    if (layer.release > 0) level *= std::clamp((length - t) / layer.release, 0.0f, 1.0f);
    if (layer.tremoloRate > 0) {
        level *= 1 - layer.tremoloDepth * (0.5f + 0.5f * std::sin(kTwoPi * layer.tremoloRate * t));
    }
    return level;
}

void renderInstance(const Layer& layer, const Instance& at, engine::Random& random,
                    const Target& into) {
    const std::size_t count = samplesOf(at.length);
    const std::size_t first = samplesOf(at.start);
    std::vector<Biquad> formants;
    for (std::size_t k = 0; k < layer.formants.size(); ++k) {
        const float f = layer.formants[k] * layer.throat;
        // The Q of f / 90 gives each formant a band about 90 Hz wide: 730 Hz gets about 8.1. The
        // clamp keeps low formants from being too broad and high ones from ringing, so 2440 Hz
        // gets 20 instead of 27.
        formants.emplace_back(Biquad::Kind::BandPass, f, std::clamp(f / 90, 2.0f, 20.0f));
    }
    // The high-pass and band filters stay fixed and are tuned once. The low-pass is tuned inside
    // the loop, whose first pass does it before the filter is used.
    Biquad low, high, band;
    if (layer.highpass > 0) high.tune(Biquad::Kind::HighPass, layer.highpass, layer.q);
    if (layer.band > 0) band.tune(Biquad::Kind::BandPass, layer.band, layer.q);
    // Made for every source, with or without gusts, and its two draws come out of the shared
    // generator. Making it only when needed would change the sound of existing clips.
    Swell swell(random);
    Glottis glottis(layer, random);
    std::vector<float> string;
    if (layer.source == Source::Pluck) {
        // The string holds one period of the pitch in whole samples, filled with noise. Its length
        // is fixed here, so sweep and vibrato do not bend a plucked note. Two samples are the
        // least that the averaging below can work on.
        string.resize(std::max<std::size_t>(2, samplesOf(1 / at.frequency)));
        for (float& s : string) s = random.range(-1.0f, 1.0f);
    }
    // A string loses this much each round, so that it fades at the layer's decay.
    const float stringLoss = std::exp(-std::max(layer.decay, 0.5f) / at.frequency);
    float phase = 0, swellLevel = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        float frequency = at.frequency + layer.sweep * t;
        if (layer.vibratoRate > 0) {
            frequency *= 1 + layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t);
        }
        // A downward sweep would otherwise pass 0: from 440 Hz at -1000 Hz per second it does so
        // after 0.44 seconds. The glottis also divides by this value.
        frequency = std::max(frequency, 1.0f);
        float value = 0;
        switch (layer.source) {
            case Source::Tone:
                // The phase is summed step by step instead of computed from t, so a changing
                // frequency bends the wave without a jump.
                phase += frequency / kSampleRate;
                phase -= std::floor(phase);
                value = waveAt(layer.wave, phase);
                break;
            case Source::Noise:
                value = random.range(-1.0f, 1.0f);
                break;
            case Source::Modes:
                // Together with the envelope's decay, a partial dies at decay times the square
                // root of p, so one at 4 times the frequency fades twice as fast as the lowest.
                // Later partials in the list are also quieter: 1, 1/2, 1/3.
                for (std::size_t k = 0; k < layer.partials.size(); ++k) {
                    const float p = layer.partials[k];
                    value += std::sin(kTwoPi * frequency * p * t) *
                             std::exp(-layer.decay * (std::sqrt(p) - 1) * t) /
                             static_cast<float>(k + 1);
                }
                if (i < kSampleRate / 1000) value += random.range(-1.0f, 1.0f);  // the strike
                break;
            case Source::Voice: {
                const float pulse = glottis.next(frequency);
                for (std::size_t k = 0; k < formants.size(); ++k) {
                    value += formants[k](pulse) / static_cast<float>(k + 1);
                }
                break;
            }
            case Source::Pluck: {
                const std::size_t n = string.size();
                const float out = string[i % n];
                // Each sample is replaced by the mean with its neighbour, ready for the next
                // round. That wears down the highs first. The loss applies once a round, and there
                // are as many rounds a second as the pitch, so the string fades by the layer's
                // decay per second.
                string[i % n] = 0.5f * (out + string[(i + 1) % n]) * stringLoss;
                value = out;
                break;
            }
        }
        if (layer.gusts > 0) {
            // Advanced on every sample, since the swell counts samples to time its half-second
            // spans, though the result is used only at each retuning.
            const float now = swell.next();
            if (i % kRetune == 0) swellLevel = now;
        }
        if (layer.lowpass > 0 && i % kRetune == 0) {
            // The cutoff runs in a straight line over this sounding's own length: from 4000 to
            // 1000 Hz it is 2500 halfway. Gusts then scale it by 0.4 to 1.6, so a stronger gust is
            // brighter as well as louder.
            float cutoff = layer.lowpass + (layer.lowpassTo - layer.lowpass) * t / at.length;
            if (layer.gusts > 0) cutoff *= 0.4f + 1.2f * swellLevel;
            low.tune(Biquad::Kind::LowPass, cutoff, layer.q);
        }
        if (layer.highpass > 0) value = high(value);
        if (layer.band > 0) value = band(value);
        if (layer.lowpass > 0) value = low(value);
        float level = envelopeAt(layer, t, at.length) * layer.gain;
        if (layer.gusts > 0) level *= 1 - layer.gusts + layer.gusts * swellLevel;
        // The plucked string's own decay is its loss: the envelope's would count it twice.
        if (layer.source == Source::Pluck) level *= std::exp(layer.decay * t);
        into.add(first + i, value * level);
    }
}

// Every sounding of a layer: its notes (or its one sound), repeated `count` times `every`
// seconds (a phrase of notes: its own length) apart; that set placed once, or at `scatter`
// seeded times; each sounding moved by the jitter and detuned.
std::vector<Instance> instancesOf(const Layer& layer, const Clip& clip, engine::Random& random) {
    // A layer without a length of its own lasts to the clip's end. One that starts right at the
    // end gets 0 and makes no samples.
    const float span = layer.length > 0 ? layer.length : clip.length - layer.start;
    std::vector<Instance> phrase;
    if (layer.notes.empty()) {
        phrase.push_back({0, span, layer.frequency});
    } else {
        // With a beat of 0.5, "C4 E4*2" puts C4 at 0 for 0.5 seconds and E4 at 0.5 for 1 second. A
        // rest adds no sounding but still moves the time on. A layer length replaces each note's
        // own, so notes may ring over the next ones.
        float t = 0;
        for (std::size_t i = 0; i < layer.notes.size(); ++i) {
            const float beats = layer.beats[i] * layer.beat;
            if (layer.notes[i] > 0) {
                phrase.push_back({t, layer.length > 0 ? layer.length : beats, layer.notes[i]});
            }
            t += beats;
        }
    }
    // The notes above last 1.5 seconds in all, so three copies start at 0, 1.5 and 3. Without
    // notes the sum is 0, and copies with no spacing given start together unless jitter parts
    // them.
    const float every =
        layer.every > 0
            ? layer.every
            : std::accumulate(layer.beats.begin(), layer.beats.end(), 0.0f) * layer.beat;
    std::vector<float> offsets;
    for (int copy = 0; copy < layer.count; ++copy)
        offsets.push_back(static_cast<float>(copy) * every);
    // The whole set of repeats is placed at each scattered time, so a count of 2 and a scatter of
    // 4 give 8 offsets.
    if (layer.scatter > 0) {
        const std::vector<float> repeats = offsets;
        offsets.clear();
        for (int copy = 0; copy < layer.scatter; ++copy) {
            const float at = random.range(0.0f, std::max(0.0f, clip.length - layer.start));
            for (float repeat : repeats) offsets.push_back(at + repeat);
        }
    }
    std::vector<Instance> all;
    for (float offset : offsets) {
        // Taken by value, so the shifts of one copy do not pile up in the phrase used for the
        // next.
        for (Instance instance : phrase) {
            instance.start += layer.start + offset + random.range(0.0f, layer.jitter);
            instance.frequency *= 1 + random.range(-layer.detune, layer.detune);
            all.push_back(instance);
        }
    }
    return all;
}

// Runs over the last 10 ms, or the whole clip if it is shorter, and brings the very last sample to
// 0 so that the end does not click.
void fadeEnd(std::vector<float>& samples) {
    const std::size_t fade = std::min(samples.size(), samplesOf(0.01f));
    for (std::size_t i = 0; i < fade; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

// Scales to the wanted RMS first, so -20 dB gives 0.1, and leaves silence alone. The peak is held
// under the ceiling afterwards and for every clip, even at level 0. A spiky clip may therefore end
// quieter than its level asks, but is not cut off.
void bringToLevel(std::vector<float>& samples, float levelDb) {
    if (samples.empty()) return;
    if (levelDb < 0) {
        double energy = 0;
        for (float s : samples) energy += double(s) * s;
        const double rms = std::sqrt(energy / double(samples.size()));
        if (rms > 0) {
            const auto scale = static_cast<float>(std::pow(10.0, levelDb / 20) / rms);
            for (float& s : samples) s *= scale;
        }
    }
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    if (peak > kPeakCeiling) {
        for (float& s : samples) s *= kPeakCeiling / peak;
    }
}

}  // namespace

// Starts with the direct sound at sample 0, adds the reflections and lays the tail over them from
// 5 ms on. The noise is seeded from the response's length, so a room sounds the same each time it
// is built, and rooms of equal length share the same noise.
std::vector<float> roomResponse(const Room& room) {
    std::vector<float> response(std::max<std::size_t>(1, samplesOf(room.length)), 0.0f);
    response[0] = 1;
    for (std::size_t i = 0; i + 1 < room.reflections.size(); i += 2) {
        response[std::min(response.size() - 1, samplesOf(room.reflections[i]))] +=
            room.reflections[i + 1];
    }
    // The diffuse tail: noise dying away, its highs first.
    engine::Random random(0x5eed0f700aULL + response.size());
    Biquad dark;
    const std::size_t onset = samplesOf(0.005f);
    for (std::size_t i = onset; i < response.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        if ((i - onset) % kRetune == 0) {
            // The cutoff sinks as the tail goes on, to a quarter at its end: a lowpass of 4000 Hz
            // closes to about 1000.
            dark.tune(Biquad::Kind::LowPass, room.lowpass / (1 + 3 * t / room.length), 0.7f);
        }
        response[i] += 0.5f * dark(random.range(-1.0f, 1.0f)) * std::exp(-room.decay * t);
    }
    // Brings the squares to a sum of 1, so that a longer or livelier room does not by itself make
    // a clip louder.
    double energy = 0;
    for (float s : response) energy += double(s) * s;
    const auto scale = static_cast<float>(1 / std::sqrt(energy));
    for (float& s : response) s *= scale;
    return response;
}

// A room's name that is not in the list leaves the clip dry, and of two rooms with one name the
// first is used. Layers are rendered in recipe order, as they share the generator.
std::vector<float> render(const Clip& clip, const std::vector<Room>& rooms) {
    std::vector<float> samples(std::max<std::size_t>(1, samplesOf(clip.length)), 0.0f);
    engine::Random random(clip.seed);
    const Target into{samples, clip.loop};
    for (const Layer& layer : clip.layers) {
        for (const Instance& instance : instancesOf(layer, clip, random)) {
            renderInstance(layer, instance, random, into);
        }
    }
    const auto room = std::find_if(rooms.begin(), rooms.end(),
                                   [&](const Room& r) { return r.name == clip.room; });
    if (!clip.room.empty() && room != rooms.end() && clip.wet > 0) {
        // The two passes below leave (1 - wet) of the dry sound plus wet of the room's. The dry
        // copy must be taken before anything is added. What rings past the end goes through
        // Target, so a loop carries it over to its start.
        const std::vector<float> heard = convolve(samples, roomResponse(*room));
        const std::vector<float> dry = samples;
        for (std::size_t i = 0; i < heard.size(); ++i) into.add(i, clip.wet * heard[i]);
        for (std::size_t i = 0; i < dry.size(); ++i) samples[i] -= clip.wet * dry[i];
    }
    // A loop is not faded, as that would leave a gap at the seam. The level comes last, so that it
    // is measured on the sound as it will be heard.
    if (!clip.loop) fadeEnd(samples);
    bringToLevel(samples, clip.level);
    return samples;
}

}  // namespace client::sound
