/*
 * Checks how an audio source keeps its playback position and what it passes on to the sound
 * device. The fixture installs a device that writes each call into a journal, so a test can
 * compare the calls and their order without any sound. Time moves only when a test steps the
 * runtime, 0.1 s a frame, which makes positions and end times exact enough to state as numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "support/RuntimeJournal.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

class JournalDevice : public AudioDevice {
public:
    explicit JournalDevice(std::vector<std::string>& journal) : journal_(journal) {}
    void play(const AudioSource&, const AudioClip& clip, float) override {
        journal_.push_back("play " + clip.name);
    }
    void playOneShot(const AudioSource&, const AudioClip& clip, float volume) override {
        journal_.push_back("shot " + clip.name + " " + std::to_string(volume));
    }
    void stop(const AudioSource&) override { journal_.push_back("stop"); }
    void release(const AudioSource&) override { journal_.push_back("release"); }

private:
    // Held by reference, so the vector must outlive the device, which the runtime's AudioOutput
    // owns.
    std::vector<std::string>& journal_;
};

class AudioSourceTest : public support::RuntimeJournal {
protected:
    // The fixture's members are built before SetUp runs, so the source already exists when the
    // device is installed.
    void SetUp() override {
        runtime.state<AudioOutput>().setDevice(std::make_unique<JournalDevice>(journal));
    }
    void steps(int count) {
        for (int i = 0; i < count; ++i) runtime.step(kFrame);
    }

    AudioSource& source = runtime.createObject("Speaker").addComponent<AudioSource>();
    // The length falls between two frames: four frames reach 0.4 s with the clip still playing,
    // and the fifth passes its end.
    AudioClipPtr cue = makeAudioClip("Cue", 0.45f);
};

// A clip that runs out by itself reaches the device as a release, not as the stop that disabling
// the source sends.
TEST_F(AudioSourceTest, NonLoopingClipStopsAfterItsLength) {
    source.setClip(cue);
    source.play();
    steps(4);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.4f, 1e-4);
    steps(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(journal, (std::vector<std::string>{"play Cue", "release"}));
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndPlaysOn) {
    source.setClip(cue);
    source.setLoop(true);
    source.play();
    steps(6);
    EXPECT_TRUE(source.isPlaying());
    // Six frames make 0.6 s, and one wrap takes off 0.45 s. The remainder is kept, so a loop does
    // not drift.
    EXPECT_NEAR(source.time(), 0.15f, 1e-4);
}

// At pitch 2, two frames advance 0.4 s. With a negative pitch play() starts at the clip's end, and
// one frame takes it from 0.45 s back to 0.35 s.
TEST_F(AudioSourceTest, PitchScalesAndNegativePitchPlaysBackwards) {
    source.setClip(cue);
    source.setPitch(2);
    source.play();
    steps(2);
    EXPECT_NEAR(source.time(), 0.4f, 1e-4);
    source.setPitch(-1);
    source.play();
    EXPECT_FLOAT_EQ(source.time(), 0.45f);
    steps(1);
    EXPECT_NEAR(source.time(), 0.35f, 1e-4);
}

// A paused game holds the world's sounds; the music and the pause menu's clicks go on.
TEST_F(AudioSourceTest, PausedGameHoldsTheWorldsPlaybackOnly) {
    const struct {
        AudioBus bus;
        float time;
    } cases[] = {{AudioBus::Effects, 0}, {AudioBus::Music, 0.3f}, {AudioBus::Interface, 0.3f}};
    // Each step still passes 0.1 s of real time, which the music and interface buses count in
    // full, so three frames give 0.3 s.
    runtime.setTimeScale(0);
    for (const auto& c : cases) {
        source.bus = c.bus;
        source.setClip(cue);
        source.play();
        steps(3);
        EXPECT_TRUE(source.isPlaying()) << int(c.bus);
        EXPECT_NEAR(source.time(), c.time, 1e-4) << int(c.bus);
    }
}

TEST_F(AudioSourceTest, OneShotLayersOverTheClipAndIsRecorded) {
    source.setClip(makeAudioClip("Music", 10));
    source.setVolume(0.5f);
    source.play();
    source.playOneShot(cue, 1.6f);
    ASSERT_EQ(source.history().size(), 2u);
    EXPECT_EQ(source.history().back().clip, "Cue");
    EXPECT_TRUE(source.history().back().oneShot);
    EXPECT_FLOAT_EQ(source.history().back().volumeScale, 1.6f);
    // The device gets the source's volume times the scale, 0.5 * 1.6 = 0.8, while the history
    // keeps the scale as it was given, even above 1.
    EXPECT_EQ(journal.back(), "shot Cue " + std::to_string(0.8f));
    EXPECT_EQ(source.clip()->name, "Music");
    EXPECT_EQ(source.timesPlayed("Cue"), 1);
}

TEST_F(AudioSourceTest, EachSourceSeesOnlyItsOwnPlaysInTheSharedLog) {
    Object& gone = runtime.createObject("Gone");
    gone.addComponent<AudioSource>().playOneShot(cue);
    runtime.destroy(gone);
    steps(1);
    // Created after the first source is gone, so it must not take over the "Cue" entry that source
    // left in the log.
    AudioSource& other = runtime.createObject("Other").addComponent<AudioSource>();
    other.playOneShot(makeAudioClip("Bell", 1));
    source.playOneShot(cue);
    EXPECT_EQ(other.timesPlayed("Cue"), 0);
    ASSERT_EQ(other.history().size(), 1u);
    EXPECT_EQ(other.history().front().clip, "Bell");
    EXPECT_EQ(source.timesPlayed("Cue"), 1);
}

// No clip is set, so the one-shot by itself decides whether the source counts as playing.
TEST_F(AudioSourceTest, OneShotAloneKeepsTheSourcePlayingUntilItEnds) {
    source.playOneShot(cue);
    steps(4);
    EXPECT_TRUE(source.isPlaying());
    steps(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    source.setClip(cue);
    source.play();
    steps(3);
    source.play();
    EXPECT_FLOAT_EQ(source.time(), 0);
    EXPECT_EQ(source.timesPlayed("Cue"), 2);
}

TEST_F(AudioSourceTest, DisablingSilencesAndADisabledSourceRefusesToPlay) {
    source.setClip(cue);
    source.play();
    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(journal.back(), "stop");
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(runtime.log().contains(LogLevel::Warning, "disabled"));
}

TEST_F(AudioSourceTest, NullClipsPlayNothing) {
    // No clip has been set yet, so this covers play() without one; neither call may reach the
    // device or the history.
    source.play();
    source.playOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.history().empty());
    EXPECT_TRUE(journal.empty());
}

// Wrapping the position by a length of 0 has no valid result, so the loop stays at 0 and goes on
// playing.
TEST_F(AudioSourceTest, ZeroLengthLoopDoesNotDivideByZero) {
    source.setClip(makeAudioClip("Empty", 0));
    source.setLoop(true);
    source.play();
    steps(2);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0);
}

}  // namespace
}  // namespace engine
