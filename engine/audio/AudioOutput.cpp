#include "engine/audio/AudioOutput.h"

namespace engine {

void AudioOutput::setDevice(std::unique_ptr<AudioDevice> device) {
    listening_ = device != nullptr;
    device_ = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

}  // namespace engine
