/*
 * Swaps the device that sources play through, and logs a cue only while a real device listens and,
 * for placed sounds, within the cue's range.
 */
#include "engine/audio/AudioOutput.h"

namespace engine {

void AudioOutput::setDevice(std::unique_ptr<AudioDevice> device) {
    // Read before the move below, which leaves `device` empty.
    listening_ = device != nullptr;
    device_ = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

void AudioOutput::noteCue(SoundCue cue, Vec3 at, bool placed, double time) {
    const SoundCueRow* row = cueRow(cue);
    if (!listening_ || !row || (placed && distance(at, listener_) > row->range)) return;
    cues_.push({cue, at, placed, time});
}

}  // namespace engine
