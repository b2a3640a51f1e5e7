#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource;

// Where sources send what they start and stop. The runtime runs with SilentAudioDevice; the
// window client installs a device that mixes real samples. A device may read the source's
// current volume, pitch and placement while it plays, but must forget it after stop().
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // The source's own clip starts from `fromSeconds`; it loops while source.loop() is set.
    virtual void play(const AudioSource& source, const AudioClip& clip, float fromSeconds) = 0;
    // A one-shot layered over whatever the source plays, at `volume` (already scaled and muted).
    virtual void playOneShot(const AudioSource& source, const AudioClip& clip, float volume) = 0;
    // Everything the source plays ends (its clip and its one-shots).
    virtual void stop(const AudioSource& source) = 0;
    // What the source played has run its length: the device lets it sound out (a reverb's
    // tail, a recipe longer than the game's clip) where it is, and forgets the source.
    virtual void release(const AudioSource& source) = 0;
};

class SilentAudioDevice final : public AudioDevice {
public:
    void play(const AudioSource&, const AudioClip&, float) override {}
    void playOneShot(const AudioSource&, const AudioClip&, float) override {}
    void stop(const AudioSource&) override {}
    void release(const AudioSource&) override {}
};

}  // namespace engine
