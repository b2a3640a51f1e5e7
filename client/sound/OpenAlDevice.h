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
#include "engine/core/Math.h"

namespace engine {
class Runtime;
}

namespace client {

// Plays the engine's audio sources through OpenAL Soft, on a pool of voices: the listener on
// the main camera, placed sources fading and dulling (a low-pass) with their distance, and a
// placed clip heard from afar as its "_far" recipe where there is one. When every voice sounds,
// a new sound takes the voice of the least that sounds (by the source's priority, then by how
// loud it is where the listener stands) or is not heard; a few voices at most play one clip
// from placed sources, so thirty soldiers firing are heard as the nearest few shots, clear.
// A paused game (time scale 0) holds the world's sounds; the music and the interface go on.
// `Loopback` opens OpenAL Soft's loopback device, whose mix the caller renders itself (tests,
// the benchmark), instead of the sound card.
class OpenAlDevice final : public engine::AudioDevice {
public:
    enum class Output { SoundCard, Loopback };
    static constexpr int kLoopbackRate = 22050;
    static constexpr std::size_t kMaxVoices = 40;
    static constexpr int kSameClipVoices = 5;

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
    void release(const engine::AudioSource& source) override;

    // Once a frame: the listener follows the main camera, sounding sources their objects, and
    // the world's sounds pause and resume with the game.
    void update(engine::Runtime& runtime);
    // Loopback only: the next `frames` mono samples of the mix.
    std::vector<std::int16_t> render(int frames);

    // What became of the sounds asked for since the device opened.
    struct Counts {
        int started = 0;
        int stolen = 0;   // voices given to a sound that counts more
        int refused = 0;  // sounds that found no voice they outrank
    };
    const Counts& counts() const { return counts_; }
    std::size_t voicesSounding() const;

private:
    struct Voice {
        ALuint al = 0;
        ALuint filter = 0;  // the distance's low-pass; 0 where OpenAL has no filters
        const engine::AudioSource* owner = nullptr;
        bool isClip = false;  // the owner's own clip, which follows its volume, pitch and loop
        ALuint buffer = 0;
        float rank = 0;
        bool world = true;  // paused with the game
    };
    struct Filters;

    ALuint buffer(const std::string& clip);
    ALuint bufferFor(const engine::AudioSource& source, const engine::AudioClip& clip) const;
    float distanceOf(const engine::AudioSource& source) const;
    float rankOf(const engine::AudioSource& source, float volume) const;
    Voice* take(float rank, ALuint buffer, bool placed);
    Voice* claim(Voice* voice, float rank);
    bool sounding(const Voice& voice) const;
    void start(Voice& voice, const engine::AudioSource& source, ALuint buffer, float volume);
    void place(Voice& voice, const engine::AudioSource& source) const;

    std::shared_ptr<const SoundBank> sounds_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::unique_ptr<Filters> filters_;
    std::unordered_map<std::string, ALuint> buffers_;
    std::vector<Voice> voices_;
    engine::Vec3 listener_{};
    bool paused_ = false;
    Counts counts_;
};

}  // namespace client
