#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/KeptList.h"
#include "engine/core/Math.h"

namespace engine {

// The runtime's audio output: runtime.state<AudioOutput>(). Holds the device every source of
// that runtime plays through; silent until the window client installs a real one.
class AudioOutput {
public:
    // A source's request to play, kept for tests (AudioSource::history).
    struct Play {
        std::uint32_t source = 0;  // the source's play log id
        std::string clip;
        float volumeScale = 1;
        bool oneShot = false;
    };
    // The newest plays of all sources together: one log, because one per source cost a kilobyte
    // for each source that ever played, megabytes in a fight of thousands.
    static constexpr std::size_t kKeptPlays = 4096;

    AudioDevice& device() { return *device_; }
    // True while a device that makes sound is installed: what only presents the world to a
    // listener (steps, calls) stays idle in a run without one.
    bool listening() const { return listening_; }
    // Where the listener stands, as the device last placed it.
    Vec3 listener() const { return listener_; }
    void setListener(Vec3 at) { listener_ = at; }
    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    // An empty pointer restores the silent device.
    void setDevice(std::unique_ptr<AudioDevice> device);

    // A cue a listener heard (AudioClip::cue): where its source stood (placed ones only) and
    // when, in real seconds of the run. Kept only while a device listens, within the cue's range.
    struct HeardCue {
        SoundCue cue = SoundCue::None;
        Vec3 at{};
        bool placed = false;
        double time = 0;
    };
    static constexpr std::size_t kKeptCues = 16;
    void noteCue(SoundCue cue, Vec3 at, bool placed, double time);
    const KeptList<HeardCue>& cues() const { return cues_; }

    // An id for a source's entries in the play log, never 0 and never given twice.
    std::uint32_t newPlayLogId() { return ++lastPlayLogId_; }
    // The slot of the newest play, to be filled in place (see KeptList::next).
    Play& nextPlay() { return plays_.next(); }
    const KeptList<Play>& plays() const { return plays_; }

private:
    std::unique_ptr<AudioDevice> device_ = std::make_unique<SilentAudioDevice>();
    bool listening_ = false;
    Vec3 listener_{};
    AudioMixer mixer_;
    KeptList<Play> plays_{kKeptPlays};
    KeptList<HeardCue> cues_{kKeptCues};
    std::uint32_t lastPlayLogId_ = 0;
};

}  // namespace engine
