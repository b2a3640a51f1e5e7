/*
 * Clamps master and bus volumes to 0..1 on storing, so their product stays there too.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace engine {

void AudioMixer::setMaster(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::setVolume(AudioBus bus, float volume) {
    volumes_[index(bus)] = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
