#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioDevice;

// Which sounds give way first when the device has no voice left: a lower rank before a higher
// one, and among equals the quieter as the listener hears it. The music and the interface
// outrank them all.
enum class AudioPriority : std::uint8_t {
    World,  // others' shots, steps, impacts
    Cue,    // what a player must hear: shouts, calls, explosions, the ambience
    Own,    // the player's own gun and steps
};

// A sound emitter on an object: one clip of its own plus any number of one-shots layered over
// it, all sent to the runtime's AudioOutput device.
//
// Playback time follows the scaled frame time multiplied by the pitch, so a paused game
// (time scale 0) holds the world's sounds where they are and slow motion stretches them; the
// music and the interface follow the real time, and go on over a pause menu. A non-looping clip
// stops once its length has elapsed; a negative pitch plays it backwards from its end.
// Disabling the source (or deactivating its object) stops everything it plays.
class AudioSource : public Component {
public:
    AudioSource() { setUpdatesIdle(true); }
    // A source added only to present the world (steps, calls, the ambience), which the world
    // hash leaves out: addComponent<AudioSource>(AudioSource::kPresentation).
    struct Presentation {};
    static constexpr Presentation kPresentation{};
    explicit AudioSource(Presentation) : inWorldHash_(false) { setUpdatesIdle(true); }
    bool inWorldHash() const override { return inWorldHash_; }

    // What the source was asked to play; tests read it.
    struct Played {
        std::string clip;
        float volumeScale = 1;
        bool oneShot = false;
    };

    const AudioClipPtr& clip() const { return clip_; }
    // Replacing the clip silences the source (its clip and its one-shots).
    void setClip(AudioClipPtr clip);

    // Starts the clip from the beginning, interrupting it if it plays. Without a clip, or while
    // the source is not active and enabled, nothing plays and a warning says why.
    void play();
    // Plays `clip` once over whatever plays, at volume() x volumeScale.
    void playOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    void stop();
    // True while the clip or any one-shot is still sounding.
    bool isPlaying() const { return clipPlaying_ || !oneShotsLeft_.empty(); }

    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // clamped to [-3, 3]
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // A muted source plays on, silently.
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }
    // The mixer's bus the source plays on; most are effects.
    AudioBus bus = AudioBus::Effects;
    AudioPriority priority = AudioPriority::World;
    // What the device plays the clip at: the volume, through the bus's gain, 0 while muted.
    float heardVolume() const;
    // 0: heard the same everywhere (music, clicks); 1: placed in the world, fading with the
    // distance from the listener. Values between count as placed from 0.5 up.
    float spatialBlend = 0;
    // Starts the clip whenever the source becomes active and enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Seconds into the clip; setting it moves playback (clamped to the clip).
    float time() const { return time_; }
    void setTime(float seconds);

    // This source's plays among the runtime's kept ones (AudioOutput::kKeptPlays), oldest
    // first; tests read it.
    std::vector<Played> history() const;
    // How many times `clipName` was played (as the clip or as a one-shot) among those.
    int timesPlayed(const std::string& clipName) const;

    void onEnable() override;
    void update() final;
    void onDisable() override;

private:
    AudioDevice& device() const;
    // A silent source's updates are idle until it plays again.
    void noteSounding() { setUpdatesIdle(!isPlaying()); }
    void record(const AudioClip& clip, float volumeScale, bool oneShot);
    void advanceClip(float step);
    void advanceOneShots(float step);
    void silence();

    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    float time_ = 0;
    bool clipPlaying_ = false;
    std::vector<float> oneShotsLeft_;  // seconds left of each sounding one-shot
    std::uint32_t playLogId_ = 0;      // given at the first play
    bool inWorldHash_ = true;
};

}  // namespace engine
