/*
 * Turns the Room and Clip elements of a recipe file into the plain structs that the synthesiser
 * renders. readRecipes walks the root's children and hands each to readRoom or readClip, and
 * readClip calls readLayer for every child element. They read values through Attributes, which
 * throws a Fault naming the place in the file when a value does not fit. readRecipes catches that
 * Fault per element, so one bad recipe costs only itself, and afterwards drops the clips whose
 * room was not read. Order matters inside the readers, since some checks use fields read just
 * before them.
 */
#include "client/sound/SoundRecipe.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "client/XmlFile.h"
#include "client/sound/Dsp.h"
#include "engine/core/Fnv1a.h"

namespace client::sound {

namespace {

// The element name of a layer picks its source here. The message in readLayer spells these names
// out again, so a new source needs both.
constexpr std::array<std::pair<std::string_view, Source>, 5> kSources{{
    {"tone", Source::Tone},
    {"noise", Source::Noise},
    {"modes", Source::Modes},
    {"voice", Source::Voice},
    {"pluck", Source::Pluck},
}};
// choice() lists these names in its fault message, so a new wave is reported without further
// change.
constexpr std::array<std::pair<std::string_view, Wave>, 4> kWaves{{
    {"sine", Wave::Sine},
    {"square", Wave::Square},
    {"saw", Wave::Saw},
    {"triangle", Wave::Triangle},
}};
// Formants of the vowels a throat shouts, in Hz (an adult man's).
constexpr std::array<std::pair<std::string_view, std::array<float, 3>>, 5> kVowels{{
    {"a", {730, 1090, 2440}},
    {"e", {530, 1840, 2480}},
    {"i", {270, 2290, 3010}},
    {"o", {570, 840, 2410}},
    {"u", {300, 870, 2240}},
}};

// Upper bound for the frequencies and cutoffs read as numbers, kept a little under half the sample
// rate, the highest pitch samples can carry. The messages below quote it as a fixed 9900 Hz, so
// they must change with it.
constexpr float kHighest = 0.45f * kSampleRate;

// A type of its own, so that readRecipes can catch a malformed recipe and go on, while other
// errors pass through to the caller.
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one element's attributes; a value that is missing where needed, not a number or out of
// its range is a Fault naming the line, the element and the attribute.
class Attributes {
public:
    // Both arguments are kept by reference, so the node and the file must outlive this object. The
    // callers pass a loop variable or a parameter and use the object only within that scope.
    Attributes(const XmlFile& file, const pugi::xml_node& node) : file_(file), node_(node) {}

    // An empty attribute name makes the message speak of the element itself. Being noreturn, it
    // lets callers such as choice() end without a return value.
    [[noreturn]] void fail(std::string_view attribute, const std::string& why) const {
        std::string message = file_.at(node_) + ": <" + node_.name() + ">";
        if (!attribute.empty()) message.append(" ").append(attribute);
        throw Fault(message + ": " + why);
    }

    bool has(const char* attribute) const { return bool(node_.attribute(attribute)); }
    // The view points into the parsed document, so it must be copied into a string to outlive it,
    // as the name fields do.
    std::string_view text(const char* attribute, std::string_view fallback = {}) const {
        return has(attribute) ? std::string_view(node_.attribute(attribute).as_string()) : fallback;
    }

    // A missing or blank attribute gives an empty list and no fault. Callers that need at least
    // one number check for that themselves.
    std::vector<float> numbers(const char* attribute) const {
        std::vector<float> found;
        std::istringstream in(std::string(text(attribute)));
        std::string word;
        while (in >> word) found.push_back(parse(attribute, word));
        return found;
    }

    // The fallback is returned without a range check, which lets a default lie outside the range a
    // recipe may write. A layer without a length gets -1 (to the clip's end), while a written "-1"
    // is refused because it is below 0.001.
    float number(const char* attribute, float fallback, float low, float high) const {
        if (!has(attribute)) return fallback;
        const std::vector<float> found = numbers(attribute);
        // Exactly one number is wanted: "3 4" gives two and an attribute that is there but blank
        // gives none, and both are faults.
        if (found.size() != 1 || found[0] < low || found[0] > high) {
            std::ostringstream range;
            range << "'" << text(attribute) << "' is not one number from " << low << " to " << high;
            fail(attribute, range.str());
        }
        return found[0];
    }

    int whole(const char* attribute, int fallback, int low, int high) const {
        const float value = number(attribute, static_cast<float>(fallback), static_cast<float>(low),
                                   static_cast<float>(high));
        // Goes through float, which holds the whole numbers up to the limit of 1000 used here
        // exactly, so 3 passes and 3.5 is refused.
        if (value != std::floor(value)) fail(attribute, "is not a whole number");
        return static_cast<int>(value);
    }

    template <typename T, std::size_t N>
    T choice(const char* attribute, const std::array<std::pair<std::string_view, T>, N>& table,
             T fallback) const {
        if (!has(attribute)) return fallback;
        for (const auto& [name, value] : table) {
            if (name == text(attribute)) return value;
        }
        std::string names;
        for (const auto& entry : table) names.append(names.empty() ? "" : ", ").append(entry.first);
        fail(attribute, "'" + std::string(text(attribute)) + "' is not one of " + names);
    }

private:
    float parse(const char* attribute, const std::string& word) const {
        float value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // from_chars stops at the first character it cannot use, so "12x" reads as 12 with the end
        // short of the word, which is why the end is compared. It also accepts "inf" and "nan",
        // which isfinite turns away.
        if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) {
            fail(attribute, "'" + word + "' is not a number");
        }
        return value;
    }

    const XmlFile& file_;
    const pugi::xml_node& node_;
};

// "C4 E4*2 - G4": notes by name, each one beat unless "*N" beats; "-" rests a beat.
void readNotes(const Attributes& at, Layer& layer) {
    std::istringstream in(std::string(at.text("notes")));
    std::string word;
    while (in >> word) {
        // For "E4*2" the star is at 2, the count "2" gives two beats and the word is cut to "E4"
        // before the pitch is looked up. A rest takes beats in the same way, as in "-*2".
        const std::size_t star = word.find('*');
        float beats = 1;
        if (star != std::string::npos) {
            const std::string count = word.substr(star + 1);
            const auto [end, error] =
                std::from_chars(count.data(), count.data() + count.size(), beats);
            if (error != std::errc{} || end != count.data() + count.size() || beats <= 0) {
                at.fail("notes", "'" + word + "': the beats after * are not a positive number");
            }
            word.resize(star);
        }
        // A rest is stored as pitch 0, so a name for which noteFrequency gives 0 or less has to be
        // refused, or it would pass for a rest.
        const float pitch = word == "-" ? 0 : noteFrequency(word.data(), word.size());
        if (word != "-" && pitch <= 0) {
            at.fail("notes", "'" + word + "' is not a note (C4, F#3, Bb2) or a rest (-)");
        }
        // Pitches and beats are pushed in pairs, because the synthesiser reads both lists with one
        // index.
        layer.notes.push_back(pitch);
        layer.beats.push_back(beats);
    }
    if (layer.notes.empty()) at.fail("notes", "names no note");
}

// Explicit formants win over a vowel, which is then not even looked at. With neither given, the
// voice sings "a". The throat factor is stored apart and multiplied in when the layer is rendered.
void readVoice(const Attributes& at, Layer& layer) {
    if (at.has("formants")) {
        layer.formants = at.numbers("formants");
        const bool fits = !layer.formants.empty() && layer.formants.size() <= 4 &&
                          std::all_of(layer.formants.begin(), layer.formants.end(),
                                      [](float f) { return f >= 50 && f <= kHighest; });
        if (!fits) at.fail("formants", "wants one to four frequencies from 50 to 9900 Hz");
    } else {
        const auto vowel = at.choice("vowel", kVowels, kVowels[0].second);
        layer.formants.assign(vowel.begin(), vowel.end());
    }
    layer.throat = at.number("throat", 1, 0.2f, 3);
    layer.breath = at.number("breath", layer.breath, 0, 1);
    layer.roughness = at.number("roughness", 0, 0, 1);
}

Layer readLayer(const Attributes& at, const pugi::xml_node& node, float clipLength) {
    Layer layer;
    const auto source = std::find_if(kSources.begin(), kSources.end(),
                                     [&](const auto& entry) { return entry.first == node.name(); });
    if (source == kSources.end()) at.fail("", "is not a layer (tone, noise, modes, voice, pluck)");
    layer.source = source->second;
    layer.wave = at.choice("wave", kWaves, Wave::Sine);
    layer.frequency = at.number("frequency", layer.frequency, 1, kHighest);
    layer.sweep = at.number("sweep", 0, -20000, 20000);
    layer.vibratoRate = at.number("vibrato", 0, 0, 50);
    layer.vibratoDepth = at.number("vibratoDepth", 0.02f, 0, 1);
    layer.gain = at.number("gain", layer.gain, 0, 4);
    layer.start = at.number("start", 0, 0, clipLength);
    layer.length = at.number("length", -1, 0.001f, kMaxClipSeconds);
    layer.attack = at.number("attack", layer.attack, 0, kMaxClipSeconds);
    layer.decay = at.number("decay", 0, 0, 1000);
    layer.release = at.number("release", layer.release, 0, kMaxClipSeconds);
    layer.tremoloRate = at.number("tremolo", 0, 0, 100);
    layer.tremoloDepth = at.number("tremoloDepth", 0.5f, 0, 1);
    layer.lowpass = at.number("lowpass", 0, 0, kHighest);
    // Falls back to the lowpass just read, so a filter without lowpassTo stays at one cutoff. A
    // sweep needs a starting cutoff, since a lowpass of 0 means no filter at all.
    layer.lowpassTo = at.number("lowpassTo", layer.lowpass, 0, kHighest);
    if (at.has("lowpassTo") && layer.lowpass <= 0) at.fail("lowpassTo", "needs a lowpass to start");
    layer.highpass = at.number("highpass", 0, 0, kHighest);
    layer.band = at.number("band", 0, 0, kHighest);
    layer.q = at.number("q", layer.q, 0.1f, 50);
    layer.gusts = at.number("gusts", 0, 0, 1);
    // Checked after the frequency is read, because the limit is on their product: at 440 Hz a
    // partial of 22 lies at 9680 Hz and passes, while 23 would lie at 10120 Hz and is refused.
    if (layer.source == Source::Modes) {
        layer.partials = at.has("partials") ? at.numbers("partials") : std::vector<float>{1};
        const bool fits = !layer.partials.empty() && layer.partials.size() <= 16 &&
                          std::all_of(layer.partials.begin(), layer.partials.end(), [&](float p) {
                              return p > 0 && p * layer.frequency < kHighest;
                          });
        if (!fits) at.fail("partials", "wants one to 16 multiples of the frequency below 9900 Hz");
    }
    if (layer.source == Source::Voice) readVoice(at, layer);
    layer.count = at.whole("count", 1, 1, 1000);
    layer.every = at.number("every", 0, 0, kMaxClipSeconds);
    layer.scatter = at.whole("scatter", 0, 0, 1000);
    layer.jitter = at.number("jitter", 0, 0, kMaxClipSeconds);
    layer.detune = at.number("detune", 0, 0, 1);
    if (at.has("notes")) readNotes(at, layer);
    layer.beat = at.number("beat", layer.beat, 0.01f, 10);
    return layer;
}

// Reflections are one flat list of time and gain in turn, hence the even count. An empty list is
// allowed and leaves only the tail. Times are checked against the length read above.
Room readRoom(const Attributes& at) {
    Room room;
    room.name = at.text("name");
    if (room.name.empty()) at.fail("name", "is missing");
    room.length = at.number("length", room.length, 0.01f, 4);
    room.decay = at.number("decay", room.decay, 0.1f, 200);
    room.lowpass = at.number("lowpass", room.lowpass, 100, kHighest);
    room.reflections = at.numbers("reflections");
    if (room.reflections.size() % 2 != 0) at.fail("reflections", "wants pairs of time and gain");
    for (std::size_t i = 0; i < room.reflections.size(); i += 2) {
        if (room.reflections[i] < 0 || room.reflections[i] >= room.length) {
            at.fail("reflections", "a reflection's time falls outside the room's length");
        }
    }
    return room;
}

Clip readClip(const XmlFile& file, const pugi::xml_node& node) {
    const Attributes at(file, node);
    Clip clip;
    clip.name = at.text("name");
    if (clip.name.empty()) at.fail("name", "is missing");
    clip.length = at.number("length", clip.length, 0.01f, kMaxClipSeconds);
    const std::string_view loop = at.text("loop", "false");
    if (loop != "true" && loop != "false") at.fail("loop", "is not true or false");
    clip.loop = loop == "true";
    clip.room = at.text("room");
    clip.wet = at.number("wet", clip.wet, 0, 1);
    clip.level = at.number("level", 0, -60, 0);
    // Kept for the check of the room's name in readRecipes, which runs when the node is no longer
    // at hand.
    clip.where = file.at(node);
    // The seed depends on the name alone, so editing other clips does not change this one's noise,
    // while renaming it does.
    clip.seed = engine::fnv1a(engine::kFnv1aStart, clip.name.data(), clip.name.size());
    for (const pugi::xml_node child : node.children()) {
        // Text and other nodes between the layers are skipped, as only elements can be layers.
        if (child.type() != pugi::node_element) continue;
        clip.layers.push_back(readLayer(Attributes(file, child), child, clip.length));
    }
    if (clip.layers.empty()) at.fail("", "has no layer");
    return clip;
}

}  // namespace

// Clips and rooms keep the order of the file, and names are not checked for duplicates. Faults of
// single elements come first in file order, then those of unknown rooms, and SoundBank shows only
// the first.
Recipes readRecipes(const XmlFile& file) {
    Recipes read;
    for (const pugi::xml_node node : file.root().children()) {
        if (node.type() != pugi::node_element) continue;
        try {
            const std::string_view element = node.name();
            if (element == "Room") {
                read.rooms.push_back(readRoom(Attributes(file, node)));
            } else if (element == "Clip") {
                read.clips.push_back(readClip(file, node));
            } else {
                Attributes(file, node).fail("", "is not a <Room> or a <Clip>");
            }
        } catch (const Fault& fault) {
            read.faults.emplace_back(fault.what());
        }
    }
    // A clip in an unknown room is refused, so a misspelt name does not go unheard.
    std::erase_if(read.clips, [&](const Clip& clip) {
        // Tested only once the whole file is read, so a clip may stand before its room. A room
        // that was itself malformed is missing here, so the clips that name it are dropped as
        // well, each with a fault of its own.
        const bool known = clip.room.empty() ||
                           std::any_of(read.rooms.begin(), read.rooms.end(),
                                       [&](const Room& room) { return room.name == clip.room; });
        if (!known) {
            read.faults.push_back(clip.where + ": <Clip> room: '" + clip.room +
                                  "' is no <Room> of the file");
        }
        return !known;
    });
    return read;
}

}  // namespace client::sound
