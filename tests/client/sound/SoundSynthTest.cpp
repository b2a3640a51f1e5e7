// The synthesiser's own sums, the shipped recipes as rendered, and how a bad recipe is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numeric>

#include "client/XmlFile.h"
#include "client/sound/Dsp.h"
#include "client/sound/SoundBank.h"
#include "client/sound/SoundRecipe.h"
#include "client/sound/Synth.h"
#include "engine/core/Random.h"
#include "support/NamedCases.h"
#include "support/TempFolder.h"

namespace client::sound {
namespace {

using support::PrintTo;

const std::filesystem::path kShipped =
    std::filesystem::path(DUNMERE_DATA_DIR) / "Sounds" / "Sounds.xml";

// The recipes are read on the first call and kept until the process ends, so references into them
// stay valid across tests. Faults found while reading are kept in the result, so a test that needs
// a whole set must look at them itself.
const Recipes& shipped() {
    static const Recipes recipes = readRecipes(XmlFile(kShipped, "Sounds"));
    return recipes;
}

// Searches by name and returns a reference into the recipes kept by shipped(). A missing name
// throws with that name, which fails the calling test instead of reading through the end iterator.
const Clip& shippedClip(std::string_view name) {
    const auto& clips = shipped().clips;
    const auto found =
        std::find_if(clips.begin(), clips.end(), [&](const Clip& c) { return c.name == name; });
    if (found == clips.end()) throw std::runtime_error("no recipe " + std::string(name));
    return *found;
}

// The default end is the largest size_t, cut down to the sample count in the loop. A range past
// the end therefore gives 0, so a sound too short for its window fails the "greater than" checks
// below.
float peakOf(const std::vector<float>& samples, std::size_t from = 0,
             std::size_t to = ~std::size_t{0}) {
    float peak = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// Ten times the log of the mean square, which equals twenty times the log of the RMS: samples all
// at 0.1 have a mean square of 0.01 and give -20. Unlike peakOf it does not clamp, so callers must
// keep from < to <= samples.size().
float decibels(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double energy = 0;
    for (std::size_t i = from; i < to; ++i) energy += double(samples[i]) * samples[i];
    // The 1e-12 keeps the logarithm finite for silence, which comes out at -120.
    return static_cast<float>(10 * std::log10(energy / double(to - from) + 1e-12));
}

// The mean size of a step from one sample to the next against the mean size of a sample: high
// for a bright sound, low for a dull one.
float brightness(const std::vector<float>& samples) {
    double steps = 0, sizes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        steps += std::abs(samples[i] - samples[i - 1]);
        sizes += std::abs(samples[i]);
    }
    // Samples alternating between 1 and -1 give 2, a constant level gives 0. The floor under the
    // divisor makes silence give 0 rather than a division by zero.
    return static_cast<float>(steps / std::max(sizes, 1e-9));
}

TEST(ConvolutionTest, MatchesTheDirectSum) {
    // A fixed seed gives the same signal and response on each run, so a failing sample can be
    // reproduced.
    engine::Random random(7);
    std::vector<float> signal(300), response(77);
    for (float& s : signal) s = random.range(-1.0f, 1.0f);
    for (float& s : response) s = random.range(-1.0f, 1.0f);
    const std::vector<float> fast = convolve(signal, response);
    // The full convolution is wanted, tail included: 300 + 77 - 1 = 376 samples.
    ASSERT_EQ(fast.size(), signal.size() + response.size() - 1);
    for (std::size_t n = 0; n < fast.size(); ++n) {
        double direct = 0;
        for (std::size_t k = 0; k < response.size(); ++k) {
            // The indices are unsigned, so n >= k has to be tested before n - k is used, or it
            // would wrap round. At n = 0 only k = 0 counts; at the last sample, n = 375, only k =
            // 76 does, with signal[299].
            if (n >= k && n - k < signal.size()) direct += double(signal[n - k]) * response[k];
        }
        ASSERT_NEAR(fast[n], direct, 1e-3) << "sample " << n;
    }
}

// A frequency of 0 stands for "not a note": an unknown letter, a missing octave, an octave too
// high or a stray character. The sharp and the flat check that an accidental moves the pitch by
// one semitone, as from 261.63 to 277.18 for C#4.
TEST(NoteTest, NamesGiveTheirPitch) {
    const struct {
        const char* name;
        float hertz;
    } cases[] = {{"A4", 440}, {"A3", 220}, {"C4", 261.63f}, {"C#4", 277.18f}, {"Bb2", 116.54f},
                 {"H4", 0},   {"A", 0},    {"A9", 0},       {"Ax4", 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(noteFrequency(c.name, std::strlen(c.name)), c.hertz, 0.05f) << c.name;
    }
}

// Every shipped recipe is read, sounds, stays below full scale and gives the same samples each
// time it is made.
TEST(ShippedSoundsTest, EveryRecipeSoundsBelowFullScaleTheSameEachTime) {
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(shipped().faults.empty()) << shipped().faults.front();
    ASSERT_GT(shipped().clips.size(), 30u);
    for (const Clip& clip : shipped().clips) {
        const std::vector<float> samples = render(clip, shipped().rooms);
        const float peak = peakOf(samples);
        EXPECT_GT(peak, 0.05f) << clip.name;
        EXPECT_LE(peak, kPeakCeiling + 1e-6f) << clip.name;
        // Compared exactly, without a tolerance: a render that drew on an unseeded random number
        // or on state left by the render before it would fail here.
        EXPECT_EQ(samples, render(clip, shipped().rooms)) << clip.name;
    }
}

// The music loops without a click, never clips and holds its loudness through the loop.
TEST(ShippedSoundsTest, MusicLoopsSeamlesslyWithinItsLoudness) {
    for (const char* name : {"menu_music", "mission_music"}) {
        const Clip& clip = shippedClip(name);
        ASSERT_TRUE(clip.loop) << name;
        const std::vector<float> samples = render(clip, shipped().rooms);
        EXPECT_LT(peakOf(samples), 1.0f) << name;
        const float whole = decibels(samples, 0, samples.size());
        EXPECT_GE(whole, -26) << name;
        EXPECT_LE(whole, -20) << name;
        // Each two seconds within 6 dB of the whole: no gap, no swell.
        const std::size_t window = 2 * kSampleRate;
        // Only whole windows are measured, which keeps decibels() within the samples; a remainder
        // shorter than two seconds is not checked by itself. With the whole at -23 dB, each window
        // must lie between -29 and -17.
        for (std::size_t at = 0; at + window <= samples.size(); at += window) {
            EXPECT_NEAR(decibels(samples, at, at + window), whole, 6)
                << name << " at " << at / kSampleRate << " s";
        }
        // The step from the last sample to the first is one like any other.
        std::vector<float> steps(samples.size() - 1);
        for (std::size_t i = 1; i < samples.size(); ++i)
            steps[i - 1] = std::abs(samples[i] - samples[i - 1]);
        const float typical =
            std::accumulate(steps.begin(), steps.end(), 0.0f) / static_cast<float>(steps.size());
        // The mean step is the yardstick, and ordinary steps can be well above a mean, hence the
        // factor of 6: with a mean of 0.01 the join may jump by just under 0.06.
        EXPECT_LT(std::abs(samples.front() - samples.back()), 6 * typical) << name;
    }
}

// A shot's tail goes on after its crack, the far shot is the duller and the longer.
TEST(ShippedSoundsTest, AShotHasATailAndItsFarSoundIsDuller) {
    // Near and far are two recipes of their own, so changing one leaves the other as it was and
    // can break the comparison between them.
    const std::vector<float> near = render(shippedClip("enemy_gunshot"), shipped().rooms);
    const std::vector<float> far = render(shippedClip("enemy_gunshot_far"), shipped().rooms);
    const auto at = [](float seconds) { return static_cast<std::size_t>(seconds * kSampleRate); };
    const float crack = peakOf(near, 0, at(0.05f));
    // With a crack of 0.9, the peak between 0.4 and 0.8 seconds must lie between 0.018 and 0.45.
    EXPECT_GT(peakOf(near, at(0.4f), at(0.8f)), crack * 0.02f) << "no tail";
    EXPECT_LT(peakOf(near, at(0.4f), at(0.8f)), crack * 0.5f) << "the tail does not fall";
    EXPECT_LT(brightness(far), brightness(near) * 0.6f);
    // The echo is measured against the far shot's own peak, so the level of the near one plays no
    // part.
    EXPECT_GT(peakOf(far, at(1.0f), at(2.0f)), peakOf(far) * 0.02f) << "no echo from afar";
}

// One faulty element and a part of the fault it must produce. Each entry should hold a single
// mistake, since the test expects exactly one fault.
struct BadRecipe {
    const char* name;
    const char* clip;
    const char* fault;
};

class BadSoundRecipeTest : public ::testing::TestWithParam<BadRecipe> {};

// A bad recipe is left out with a reason naming its line and attribute; the others are kept.
TEST_P(BadSoundRecipeTest, IsLeftOutWithItsReason) {
    const support::TempFolder folder;
    const auto path = folder.path() / "Sounds.xml";
    std::ofstream(path) << "<Sounds>\n<Room name='r'/>\n<Clip name='good'><tone/></Clip>\n"
                        << GetParam().clip << "\n</Sounds>\n";
    const Recipes read = readRecipes(XmlFile(path, "Sounds"));
    ASSERT_EQ(read.clips.size(), 1u);
    EXPECT_EQ(read.clips[0].name, "good");
    ASSERT_EQ(read.faults.size(), 1u);
    EXPECT_NE(read.faults[0].find(path.string() + ", line 4: "), std::string::npos)
        << read.faults[0];
    EXPECT_NE(read.faults[0].find(GetParam().fault), std::string::npos) << read.faults[0];
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, BadSoundRecipeTest,
    ::testing::Values(
        BadRecipe{"UnknownLayer", "<Clip name='x'><drum/></Clip>", "<drum>: is not a layer"},
        BadRecipe{"NotANumber", "<Clip name='x'><tone gain='loud'/></Clip>",
                  "<tone> gain: 'loud' is not a number"},
        BadRecipe{"OutOfRange", "<Clip name='x' length='99'><tone/></Clip>",
                  "<Clip> length: '99' is not one number from"},
        BadRecipe{"NoLayer", "<Clip name='x'/>", "<Clip>: has no layer"},
        BadRecipe{"Unnamed", "<Clip><tone/></Clip>", "<Clip> name: is missing"},
        BadRecipe{"BadNote", "<Clip name='x'><pluck notes='C4 Q2'/></Clip>", "'Q2' is not a note"},
        BadRecipe{"BadBeats", "<Clip name='x'><pluck notes='C4*0'/></Clip>", "'C4*0': the beats"},
        BadRecipe{"BadLoop", "<Clip name='x' loop='yes'><tone/></Clip>",
                  "<Clip> loop: is not true or false"},
        BadRecipe{"BadWave", "<Clip name='x'><tone wave='zig'/></Clip>",
                  "'zig' is not one of sine, square"},
        BadRecipe{"BadVowel", "<Clip name='x'><voice vowel='y'/></Clip>",
                  "<voice> vowel: 'y' is not one of a"},
        BadRecipe{"PartialTooHigh",
                  "<Clip name='x'><modes frequency='5000' partials='1 3'/></Clip>",
                  "<modes> partials"},
        BadRecipe{"UnknownRoom", "<Clip name='x' room='cave'><tone/></Clip>",
                  "room: 'cave' is no <Room>"},
        BadRecipe{"UnknownElement", "<Sound name='x'/>", "<Sound>: is not a <Room> or a <Clip>"}),
    support::CaseName());

// Looks at both ways to lack a sound: a clip left out or unknown in a readable file, and a file
// that is not there. has() and damaged() report the lack, while samples() still returns something
// to play.
TEST(SoundBankLoadTest, AnUnknownClipAndADamagedFileFallBackToABlip) {
    const support::TempFolder folder;
    const auto path = folder.path() / "Sounds.xml";
    std::ofstream(path) << "<Sounds>\n<Clip name='a'><tone gain='x'/></Clip>\n<Clip "
                           "name='b'><tone/></Clip>\n</Sounds>";
    const SoundBank bank = SoundBank::load(path);
    EXPECT_TRUE(bank.has("b"));
    EXPECT_FALSE(bank.has("a"));
    EXPECT_NE(bank.damaged().find(", line 2: <tone> gain"), std::string::npos) << bank.damaged();
    EXPECT_FALSE(bank.samples("no_such_clip").empty());
    const SoundBank none = SoundBank::load(folder.path() / "missing.xml");
    EXPECT_TRUE(none.clips().empty());
    EXPECT_NE(none.damaged().find("cannot be read"), std::string::npos) << none.damaged();
    EXPECT_FALSE(none.samples("rifle_shot").empty());
}

}  // namespace
}  // namespace client::sound
