#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/sound/SoundBank.h"
#include "engine/audio/AudioDevice.h"

namespace engine {
class Runtime;
}

namespace client {

// Plays the engine's audio sources through OpenAL Soft: a source of its own for each engine
// source's clip, a shared pool for one-shots, the listener on the main camera and distance
// attenuation for placed sources. `Loopback` opens OpenAL Soft's loopback device, whose mix
// the caller renders itself (tests), instead of the sound card.
class OpenAlDevice final : public engine::AudioDevice {
public:
    enum class Output { SoundCard, Loopback };
    static constexpr int kLoopbackRate = 22050;

    // Throws std::runtime_error when no device or context can be opened.
    OpenAlDevice(std::shared_ptr<const SoundBank> sounds, Output output);
    ~OpenAlDevice() override;
    // The opened device's name, as OpenAL reports it.
    std::string name() const;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    void play(const engine::AudioSource& source, const engine::AudioClip& clip,
              float fromSeconds) override;
    void playOneShot(const engine::AudioSource& source, const engine::AudioClip& clip,
                     float volume) override;
    void stop(const engine::AudioSource& source) override;

    // Once a frame: the listener follows the main camera, playing sources their objects, and a
    // paused game (time scale 0) holds every sound.
    void update(engine::Runtime& runtime);
    // Loopback only: the next `frames` mono samples of the mix.
    std::vector<std::int16_t> render(int frames);

private:
    struct Voice {
        ALuint source = 0;
        const engine::AudioSource* owner = nullptr;
    };
    ALuint buffer(const std::string& clip);
    void place(ALuint al, const engine::AudioSource& source) const;
    Voice& freeVoice();

    std::shared_ptr<const SoundBank> sounds_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::unordered_map<std::string, ALuint> buffers_;
    std::unordered_map<const engine::AudioSource*, ALuint> clips_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
};

}  // namespace client
