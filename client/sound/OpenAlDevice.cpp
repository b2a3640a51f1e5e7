#include "client/sound/OpenAlDevice.h"

#include <AL/alext.h>

#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace client {

namespace {

constexpr std::size_t kMaxOneShots = 32;
constexpr float kReferenceDistance = 4;  // metres at full volume
constexpr float kMaxDistance = 150;

// OpenAL's space is right-handed; the engine's z (forward) is mirrored.
void alVector(ALenum what, ALuint source, engine::Vec3 v) {
    alSource3f(source, what, v.x, v.y, -v.z);
}

}  // namespace

OpenAlDevice::OpenAlDevice(std::shared_ptr<const SoundBank> sounds, Output output)
    : sounds_(std::move(sounds)) {
    if (output == Output::Loopback) {
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        if (!open) throw std::runtime_error("OpenAL Soft has no loopback device");
        device_ = open(nullptr);
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_MONO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_SHORT_SOFT,
                                     ALC_FREQUENCY,
                                     kLoopbackRate,
                                     0};
        if (device_) context_ = alcCreateContext(device_, attributes);
    } else {
        device_ = alcOpenDevice(nullptr);
        if (device_) context_ = alcCreateContext(device_, nullptr);
    }
    if (!device_ || !context_) {
        if (device_) alcCloseDevice(device_);
        throw std::runtime_error("no OpenAL device can be opened");
    }
    alcMakeContextCurrent(context_);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    for (const auto& [name, samples] : sounds_->clips()) buffer(name);
}

std::string OpenAlDevice::name() const {
    const ALCchar* name = alcGetString(device_, ALC_ALL_DEVICES_SPECIFIER);
    if (!name || !*name) name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return name ? name : "an unnamed device";
}

OpenAlDevice::~OpenAlDevice() {
    for (auto& [owner, source] : clips_) alDeleteSources(1, &source);
    for (Voice& voice : oneShots_) alDeleteSources(1, &voice.source);
    for (auto& [name, id] : buffers_) alDeleteBuffers(1, &id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

ALuint OpenAlDevice::buffer(const std::string& clip) {
    const auto found = buffers_.find(clip);
    if (found != buffers_.end()) return found->second;
    const std::vector<std::int16_t>& samples = sounds_->samples(clip);
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                 SoundBank::kSampleRate);
    buffers_[clip] = id;
    return id;
}

void OpenAlDevice::place(ALuint al, const engine::AudioSource& source) const {
    const bool placed = source.spatialBlend >= 0.5f;
    alSourcei(al, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
    alVector(AL_POSITION, al, placed ? source.transform().position() : engine::Vec3{});
    alSourcef(al, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(al, AL_MAX_DISTANCE, kMaxDistance);
}

void OpenAlDevice::play(const engine::AudioSource& source, const engine::AudioClip& clip,
                        float fromSeconds) {
    ALuint& al = clips_[&source];
    if (!al) alGenSources(1, &al);
    alSourceStop(al);
    alSourcei(al, AL_BUFFER, static_cast<ALint>(buffer(clip.name)));
    alSourcei(al, AL_LOOPING, source.loop() ? AL_TRUE : AL_FALSE);
    alSourcef(al, AL_GAIN, source.heardVolume());
    alSourcef(al, AL_PITCH, std::max(0.05f, std::abs(source.pitch())));
    place(al, source);
    alSourcef(al, AL_SEC_OFFSET, fromSeconds);
    alSourcePlay(al);
    if (paused_) alSourcePause(al);
}

OpenAlDevice::Voice& OpenAlDevice::freeVoice() {
    for (Voice& voice : oneShots_) {
        ALint state = 0;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && state != AL_PAUSED) return voice;
    }
    if (oneShots_.size() < kMaxOneShots) {
        Voice voice;
        alGenSources(1, &voice.source);
        oneShots_.push_back(voice);
        return oneShots_.back();
    }
    // Every voice sounds: the oldest gives way.
    std::rotate(oneShots_.begin(), oneShots_.begin() + 1, oneShots_.end());
    alSourceStop(oneShots_.back().source);
    return oneShots_.back();
}

void OpenAlDevice::playOneShot(const engine::AudioSource& source, const engine::AudioClip& clip,
                               float volume) {
    Voice& voice = freeVoice();
    voice.owner = &source;
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer(clip.name)));
    alSourcei(voice.source, AL_LOOPING, AL_FALSE);
    alSourcef(voice.source, AL_GAIN, volume);
    alSourcef(voice.source, AL_PITCH, std::max(0.05f, std::abs(source.pitch())));
    place(voice.source, source);
    alSourcePlay(voice.source);
    if (paused_) alSourcePause(voice.source);
}

void OpenAlDevice::stop(const engine::AudioSource& source) {
    if (const auto found = clips_.find(&source); found != clips_.end()) {
        alSourceStop(found->second);
        alDeleteSources(1, &found->second);
        clips_.erase(found);
    }
    for (Voice& voice : oneShots_) {
        if (voice.owner != &source) continue;
        alSourceStop(voice.source);
        voice.owner = nullptr;
    }
}

void OpenAlDevice::update(engine::Runtime& runtime) {
    if (const engine::Camera* camera = engine::Camera::main(runtime)) {
        const engine::Transform& view = camera->transform();
        const engine::Vec3 at = view.position(), forward = view.forward(), up = view.up();
        alListener3f(AL_POSITION, at.x, at.y, -at.z);
        const ALfloat orientation[] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }
    for (auto& [source, al] : clips_) {
        alSourcef(al, AL_GAIN, source->heardVolume());
        alSourcef(al, AL_PITCH, std::max(0.05f, std::abs(source->pitch())));
        alSourcei(al, AL_LOOPING, source->loop() ? AL_TRUE : AL_FALSE);
        place(al, *source);
    }
    const bool pause = runtime.time().timeScale <= 0;
    if (pause == paused_) return;
    paused_ = pause;
    auto apply = [pause](ALuint al) {
        ALint state = 0;
        alGetSourcei(al, AL_SOURCE_STATE, &state);
        if (pause && state == AL_PLAYING) alSourcePause(al);
        if (!pause && state == AL_PAUSED) alSourcePlay(al);
    };
    for (auto& [source, al] : clips_) apply(al);
    for (Voice& voice : oneShots_) apply(voice.source);
}

std::vector<std::int16_t> OpenAlDevice::render(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(std::max(0, frames)));
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    if (renderSamples && !out.empty()) renderSamples(device_, out.data(), frames);
    return out;
}

}  // namespace client
