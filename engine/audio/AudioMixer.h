#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// Which slider of the mix a source answers to.
enum class AudioBus : std::uint8_t { Music, Effects, Interface, Count };

// The mix of one runtime's sounds (AudioOutput::mixer): a master volume over one volume per
// bus, each from 0 (silent) to 1 (as recorded). A source is heard at its own volume times its
// bus's gain; a change reaches sources that are sounding at the device's next update.
class AudioMixer {
public:
    float master() const { return master_; }
    void setMaster(float volume);
    float volume(AudioBus bus) const { return volumes_[index(bus)]; }
    void setVolume(AudioBus bus, float volume);
    float gain(AudioBus bus) const { return master_ * volume(bus); }

private:
    static std::size_t index(AudioBus bus) { return static_cast<std::size_t>(bus); }

    float master_ = 1;
    std::array<float, static_cast<std::size_t>(AudioBus::Count)> volumes_{1, 1, 1};
};

}  // namespace engine
