// The cues a caption tells of: one table, and a cue kept only when a listener would hear it.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundCues.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

TEST(SoundCuesTest, EveryCueHasOneRowWithACaption) {
    std::set<SoundCue> seen;
    for (const SoundCueRow& row : kSoundCues) {
        EXPECT_NE(row.cue, SoundCue::None);
        EXPECT_FALSE(row.caption.empty());
        EXPECT_GT(row.range, 0);
        // insert() reports false in its second member when the cue is already in the set, which
        // catches a cue listed twice.
        EXPECT_TRUE(seen.insert(row.cue).second) << row.caption << " twice";
        // Compares addresses: the lookup must return the table's own row, not a copy or another
        // row with the same cue.
        EXPECT_EQ(cueRow(row.cue), &row);
    }
    EXPECT_EQ(cueRow(SoundCue::None), nullptr);
}

TEST(SoundCuesTest, ACueIsKeptWhenHeardWithinItsRange) {
    const struct {
        const char* name;
        bool listening;
        SoundCue cue;
        float metres;
        bool kept;
    } cases[] = {{"a shot across the valley", true, SoundCue::Gunshot, 140, true},
                 {"a shot beyond hearing", true, SoundCue::Gunshot, 160, false},
                 {"steps close by", true, SoundCue::FootstepsNear, 8, true},
                 {"steps far off", true, SoundCue::FootstepsNear, 30, false},
                 {"a sound of no cue", true, SoundCue::None, 5, false},
                 {"no device to hear it", false, SoundCue::Explosion, 5, false}};
    for (const auto& c : cases) {
        // A new runtime for each row starts with no cues kept, so the count below is that row's
        // alone.
        Runtime runtime;
        AudioOutput& output = runtime.state<AudioOutput>();
        // The silent device plays nothing but still counts as a listener; with no device the cue
        // is dropped however close it is.
        if (c.listening) output.setDevice(std::make_unique<SilentAudioDevice>());
        auto& source = runtime.createObject("Source").addComponent<AudioSource>();
        source.spatialBlend = 1;
        // The scene places no listener, and the offset along x serves as the distance: a gunshot
        // is kept at 140 m and dropped at 160 m.
        source.transform().setPosition({c.metres, 0, 0});
        source.playOneShot(makeAudioClip("clip", 0.5f, c.cue));
        ASSERT_EQ(output.cues().size(), c.kept ? 1u : 0u) << c.name;
        if (c.kept) {
            EXPECT_EQ(output.cues().begin()->cue, c.cue) << c.name;
        }
    }
}

}  // namespace
}  // namespace engine
