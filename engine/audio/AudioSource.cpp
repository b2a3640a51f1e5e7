/*
 * Keeps a source's own account of what is sounding, in seconds, beside the calls it makes to the
 * runtime's device. play() and playOneShot() set that state, log the play and hand the clip over;
 * update() then runs the time on and tells the device to release the source once nothing is left.
 * Each path that changes what sounds ends in noteSounding(), since an idle source gets no updates
 * and its time would stand still.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

void AudioSource::setClip(AudioClipPtr clip) {
    // Setting the same clip again leaves its playback and time as they are.
    if (clip == clip_) return;
    silence();
    clip_ = std::move(clip);
    time_ = 0;
}

void AudioSource::play() {
    if (!clip_) {
        runtime().log().warning("AudioSource on " + object().name() + ": play() without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        runtime().log().warning("AudioSource on " + object().name() +
                                ": cannot play while disabled or inactive");
        return;
    }
    // At a negative pitch a 2 s clip starts at 2 and its time runs down towards 0.
    time_ = pitch_ < 0 ? clip_->length : 0;
    clipPlaying_ = true;
    record(*clip_, 1, false);
    device().play(*this, *clip_, time_);
    noteSounding();
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        runtime().log().warning("AudioSource on " + object().name() +
                                ": playOneShot() without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        runtime().log().warning("AudioSource on " + object().name() +
                                ": cannot play a one-shot while disabled or inactive");
        return;
    }
    // Kept as the length at pitch 1, because advanceOneShots() takes off steps already multiplied
    // by the pitch: at pitch 2 a 1 s one-shot is gone after half a second.
    oneShotsLeft_.push_back(clip->length);
    // The log keeps the scale as asked for, without volume, bus or mute, so a muted one-shot is
    // logged too.
    record(*clip, volumeScale, true);
    const float heard = std::max(0.0f, heardVolume() * volumeScale);
    device().playOneShot(*this, *clip, heard);
    noteSounding();
}

void AudioSource::stop() {
    // Asked before the state is cleared; afterwards it would be false and the device would not be
    // told to stop.
    const bool wasPlaying = isPlaying();
    clipPlaying_ = false;
    oneShotsLeft_.clear();
    time_ = 0;
    if (wasPlaying) device().stop(*this);
    noteSounding();
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::heardVolume() const {
    if (mute_) return 0;
    return volume_ * runtime().state<AudioOutput>().mixer().gain(bus);
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::setTime(float seconds) {
    const float length = clip_ ? clip_->length : 0.0f;
    time_ = std::clamp(seconds, 0.0f, length);
}

std::vector<AudioSource::Played> AudioSource::history() const {
    std::vector<Played> mine;
    if (playLogId_ == 0) return mine;
    for (const AudioOutput::Play& play : runtime().state<AudioOutput>().plays()) {
        if (play.source == playLogId_) mine.push_back({play.clip, play.volumeScale, play.oneShot});
    }
    return mine;
}

int AudioSource::timesPlayed(const std::string& clipName) const {
    const std::vector<Played> mine = history();
    return static_cast<int>(std::count_if(mine.begin(), mine.end(),
                                          [&](const Played& p) { return p.clip == clipName; }));
}

void AudioSource::onEnable() {
    if (playOnAwake_ && clip_) play();
}

void AudioSource::update() {
    const Time& time = runtime().time();
    const float step =
        (bus == AudioBus::Effects ? time.deltaTime : time.unscaledDeltaTime) * pitch_;
    if (clipPlaying_) advanceClip(step);
    // One-shots only run out, whichever way the clip plays, so a negative pitch shortens them as a
    // positive one does. At pitch 0 they do not run out.
    advanceOneShots(std::abs(step));
    noteSounding();
}

void AudioSource::onDisable() {
    silence();
}

AudioDevice& AudioSource::device() const {
    return runtime().state<AudioOutput>().device();
}

void AudioSource::record(const AudioClip& clip, float volumeScale, bool oneShot) {
    AudioOutput& output = runtime().state<AudioOutput>();
    if (playLogId_ == 0) playLogId_ = output.newPlayLogId();
    // The slot may still hold an older play, so all four fields are written.
    AudioOutput::Play& slot = output.nextPlay();
    slot.source = playLogId_;
    slot.clip.assign(clip.name);  // a kept slot's buffer is reused
    slot.volumeScale = volumeScale;
    slot.oneShot = oneShot;
    if (clip.cue != SoundCue::None) {
        output.noteCue(clip.cue, transform().position(), spatialBlend >= 0.5f,
                       runtime().time().unscaledTime);
    }
}

void AudioSource::advanceClip(float step) {
    const float length = clip_ ? clip_->length : 0.0f;
    time_ += step;
    if (time_ >= 0 && time_ < length) return;
    if (loop_ && length > 0) {
        // fmod keeps the sign, so playing backwards needs the length added: in a 2 s clip -0.25
        // becomes 1.75, while 4.5 becomes 0.5.
        time_ = std::fmod(time_, length);
        if (time_ < 0) time_ += length;
        return;
    }
    // A loop over a clip without length has nothing to wrap into; it counts as playing at 0 until
    // it is stopped.
    if (loop_) {
        time_ = 0;
        return;
    }
    clipPlaying_ = false;
    time_ = 0;
    // With one-shots still sounding the release is left to advanceOneShots(), which does it after
    // the last of them.
    if (oneShotsLeft_.empty()) device().release(*this);
}

void AudioSource::advanceOneShots(float step) {
    if (oneShotsLeft_.empty()) return;
    for (float& left : oneShotsLeft_) left -= step;
    std::erase_if(oneShotsLeft_, [](float left) { return left <= 0; });
    if (!isPlaying()) device().release(*this);
}

// Unlike stop(), this leaves time_ where it was; setClip() resets it itself.
void AudioSource::silence() {
    if (!isPlaying()) return;
    clipPlaying_ = false;
    oneShotsLeft_.clear();
    device().stop(*this);
    noteSounding();
}

}  // namespace engine
