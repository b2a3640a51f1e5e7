#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace client {
class XmlFile;
}

namespace client::sound {

// What makes a layer's samples before its filter and envelope.
enum class Source {
    Tone,   // a wave at a pitch that may sweep and wobble
    Noise,  // white noise, coloured by the filter; `gusts` moves its level and cutoff slowly
    Modes,  // a struck body: damped resonances (metal, wood), excited by a click
    Voice,  // a throat: a pulse train at a pitch through a vowel's formants, with breath
    Pluck,  // a plucked string (a delay line that loses its highs each round)
};
enum class Wave { Sine, Square, Saw, Triangle };

// One layer of a clip. Times are seconds from the clip's start (or from the layer's own start
// for the envelope); a layer with notes plays once per note, at the note's pitch.
struct Layer {
    Source source = Source::Tone;
    Wave wave = Wave::Sine;
    float frequency = 440;  // Hz (a voice's pitch, a string's note, a body's lowest mode)
    float sweep = 0;        // Hz per second
    float vibratoRate = 0, vibratoDepth = 0;  // Hz, and a share of the frequency
    float gain = 0.5f;
    // Envelope: start, length (below 0: to the clip's end), a linear attack, an exponential
    // decay per second, a linear release over the layer's last seconds, a tremolo.
    float start = 0, length = -1, attack = 0.002f, decay = 0, release = 0.01f;
    float tremoloRate = 0, tremoloDepth = 0;
    // Filter after the source (0: none); the low-pass may sweep to `lowpassTo` over the layer.
    float lowpass = 0, lowpassTo = 0, highpass = 0, band = 0, q = 0.7f;
    float gusts = 0;  // noise: depth of the slow swell (wind)
    // Modes: each partial a multiple of `frequency`.
    std::vector<float> partials;
    // Voice: the vowel's formants (F1 F2 F3 in Hz), scaled by `throat` (a bear's deep, a deer's
    // short), breath noise mixed in, and the pitch's roughness from cycle to cycle.
    std::vector<float> formants;
    float throat = 1, breath = 0.1f, roughness = 0;
    // Repeats: `count` copies `every` seconds apart, or `scatter` copies at seeded times over the
    // layer's span; each may move by up to `jitter` seconds and `detune` of its pitch.
    int count = 1;
    float every = 0;
    int scatter = 0;
    float jitter = 0, detune = 0;
    // Notes: pitches (0: a rest) and their lengths in beats, `beat` seconds each.
    std::vector<float> notes, beats;
    float beat = 0.5f;
};

// A generated room's response: early reflections (times in seconds and their gains) and a
// tail of decaying noise, darker as it goes.
struct Room {
    std::string name;
    float length = 0.5f;
    float decay = 8;  // per second
    float lowpass = 4000;
    std::vector<float> reflections;  // time gain time gain ...
};

struct Clip {
    std::string name;
    float length = 0.3f;
    // A loop wraps what sounds past its end onto its start, so it repeats without a seam.
    bool loop = false;
    std::string room;  // the <Room> it is heard in; empty: dry
    float wet = 0.3f;
    // The RMS level the clip is brought to, in dB below full scale; 0: as the layers make it.
    float level = 0;
    std::vector<Layer> layers;
    std::uint64_t seed = 0;  // from the name, so a clip sounds the same in every run
    std::string where;       // "<path>, line N", for messages
};

struct Recipes {
    std::vector<Room> rooms;
    std::vector<Clip> clips;
    std::vector<std::string> faults;  // "<path>, line N: <element> attribute: reason"
};

inline constexpr float kMaxClipSeconds = 40;

// Every <Room> and <Clip> under the file's <Sounds>. A malformed recipe is left out and its
// fault kept; a clip that names a room no <Room> defines is a fault too.
Recipes readRecipes(const XmlFile& file);

}  // namespace client::sound
