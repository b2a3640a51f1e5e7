#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The runtime's audio output: runtime.state<AudioOutput>(). Holds the device every source of
// that runtime plays through; silent until the window client installs a real one.
class AudioOutput {
public:
    AudioDevice& device() { return *device_; }
    // An empty pointer restores the silent device.
    void setDevice(std::unique_ptr<AudioDevice> device);

private:
    std::unique_ptr<AudioDevice> device_ = std::make_unique<SilentAudioDevice>();
};

}  // namespace engine
