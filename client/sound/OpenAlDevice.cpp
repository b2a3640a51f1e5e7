/*
 * Plays the engine's audio sources through a limited pool of OpenAL voices. Each clip is uploaded
 * once at construction; a play request then picks a buffer, ranks itself and takes a voice, which
 * may be an idle one, a new one or one stolen from a lower rank. The update moves the listener to
 * the camera, refreshes the voices that still have an owner and pauses or resumes the world's
 * sounds. A voice points at its source without owning it and the update reads through that
 * pointer, so a source has to be stopped or released before it goes away.
 */
#include "client/sound/OpenAlDevice.h"

#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace client {

namespace {

constexpr float kReferenceDistance = 4;  // metres at full volume
constexpr float kMaxDistance = 150;
// The highs fall to a third by this far (air, leaves, the land between) ...
constexpr float kDullingDistance = 60;
// The floor under the falling highs; the exponential in place() reaches it about 173 metres from
// the listener.
constexpr float kLeastHighs = 0.06f;
// ... and from here on a clip with a far recipe is heard as that one.
constexpr float kFarDistance = 60;

// OpenAL's space is right-handed; the engine's z (forward) is mirrored.
void alVector(ALenum what, ALuint source, engine::Vec3 v) {
    alSource3f(source, what, v.x, v.y, -v.z);
}

// Placement is all or nothing: a blend of 0.5 or more puts the sound in the world, anything less
// plays it at the listener.
bool placedOf(const engine::AudioSource& source) {
    return source.spatialBlend >= 0.5f;
}

// What OpenAL's inverse-distance model leaves of a sound this far away.
float attenuation(float metres) {
    // Full volume up to 4 metres, a tenth at 40, and no further loss beyond 150. It has to match
    // the distance model and the distances set on the sources, or voices would be ranked by a
    // loudness nobody hears.
    const float d = std::clamp(metres, kReferenceDistance, kMaxDistance);
    return kReferenceDistance / d;
}

}  // namespace

// The filter extension's entry points, where the device has it.
struct OpenAlDevice::Filters {
    LPALGENFILTERS gen = nullptr;
    LPALDELETEFILTERS remove = nullptr;
    LPALFILTERI seti = nullptr;
    LPALFILTERF setf = nullptr;

    explicit Filters(ALCdevice* device) {
        if (!alcIsExtensionPresent(device, "ALC_EXT_EFX")) return;
        gen = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        remove = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        seti = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        setf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
    }
    // All four or nothing: without them a voice's filter stays 0, which place() and the destructor
    // take as having none.
    bool usable() const { return gen && remove && seti && setf; }
};

OpenAlDevice::OpenAlDevice(std::shared_ptr<const SoundBank> sounds, Output output)
    : sounds_(std::move(sounds)) {
    if (output == Output::Loopback) {
        // Looked up on a null device, since the device is what this function will open.
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        if (!open) throw std::runtime_error("OpenAL Soft has no loopback device");
        device_ = open(nullptr);
        // Mono 16-bit samples, because render() hands OpenAL a buffer with one int16 per frame.
        // The closing 0 ends the list.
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
    // A constructor that throws gets no destructor call, so a device opened without a context is
    // closed here.
    if (!device_ || !context_) {
        if (device_) alcCloseDevice(device_);
        throw std::runtime_error("no OpenAL device can be opened");
    }
    alcMakeContextCurrent(context_);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    filters_ = std::make_unique<Filters>(device_);
    // Uploading everything now lets bufferFor() be a plain lookup, with no upload while playing.
    for (const auto& [name, samples] : sounds_->clips()) buffer(name);
    // The pool never grows past kMaxVoices, so its storage does not move and pointers to voices
    // stay good.
    voices_.reserve(kMaxVoices);
}

std::string OpenAlDevice::name() const {
    const ALCchar* name = alcGetString(device_, ALC_ALL_DEVICES_SPECIFIER);
    if (!name || !*name) name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return name ? name : "an unnamed device";
}

// Sources go before buffers, since OpenAL will not delete a buffer still attached to a source. The
// context is made not current before it is destroyed, and the device closes last.
OpenAlDevice::~OpenAlDevice() {
    for (Voice& voice : voices_) {
        alSourceStop(voice.al);
        alDeleteSources(1, &voice.al);
        if (voice.filter) filters_->remove(1, &voice.filter);
    }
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

// The clip's buffer, or its far recipe's for a placed source far enough away. Every recipe has
// its buffer from the start; a clip no recipe names shares the blip's.
ALuint OpenAlDevice::bufferFor(const engine::AudioSource& source,
                               const engine::AudioClip& clip) const {
    // A name without a buffer gives 0, which lets a clip with no far recipe fall through to its
    // near one.
    const auto find = [&](const std::string& name) {
        const auto found = buffers_.find(name);
        return found == buffers_.end() ? ALuint{0} : found->second;
    };
    if (placedOf(source) && distanceOf(source) >= kFarDistance) {
        if (const ALuint far = find(clip.name + std::string(SoundBank::kFarSuffix))) return far;
    }
    return find(clip.name);
}

// Measured from where the last update() left the listener. An unplaced source is at distance 0, so
// it is neither weakened nor dulled.
float OpenAlDevice::distanceOf(const engine::AudioSource& source) const {
    return placedOf(source) ? engine::distance(source.transform().position(), listener_) : 0.0f;
}

// The music and the interface first, then the source's priority; within a rank, how loud the
// listener hears it.
float OpenAlDevice::rankOf(const engine::AudioSource& source, float volume) const {
    const float rank = source.bus == engine::AudioBus::Effects
                           ? static_cast<float>(source.priority)
                           : static_cast<float>(engine::AudioPriority::Own) + 1;
    // The loudness only fills the fraction, capped at 0.999 so that it cannot lift a source into
    // the next priority. A priority of value 2 at volume 0.8 and 16 metres is heard at 0.8 * 0.25
    // = 0.2 and ranks 2.2.
    const float heard = volume * (placedOf(source) ? attenuation(distanceOf(source)) : 1.0f);
    return rank + std::clamp(heard, 0.0f, 0.999f);
}

// A paused voice counts as sounding; otherwise new sounds would take the world's voices as idle
// during a pause.
bool OpenAlDevice::sounding(const Voice& voice) const {
    ALint state = 0;
    alGetSourcei(voice.al, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// On equal rank the voice already playing wins and the newcomer is refused. Clearing the owner
// keeps the robbed source from later stopping or changing a sound that is no longer its own.
OpenAlDevice::Voice* OpenAlDevice::claim(Voice* voice, float rank) {
    if (!voice || voice->rank >= rank) {
        ++counts_.refused;
        return nullptr;
    }
    ++counts_.stolen;
    alSourceStop(voice->al);
    voice->owner = nullptr;
    voice->isClip = false;
    return voice;
}

// Tries in order: the limit on one clip, an idle voice, a new voice, then the lowest-ranked one.
// The limit comes first, so a placed clip already at kSameClipVoices must displace one of its own
// copies even while other voices are idle. Null means the sound is not played.
OpenAlDevice::Voice* OpenAlDevice::take(float rank, ALuint buffer, bool placed) {
    Voice* idle = nullptr;
    Voice* least = nullptr;
    Voice* leastOfClip = nullptr;
    int ofClip = 0;
    for (Voice& voice : voices_) {
        if (!sounding(voice)) {
            if (!idle) idle = &voice;
            continue;
        }
        if (!least || voice.rank < least->rank) least = &voice;
        // Compared by buffer, so a clip's near and far recipes are counted apart.
        if (placed && voice.buffer == buffer) {
            ++ofClip;
            if (!leastOfClip || voice.rank < leastOfClip->rank) leastOfClip = &voice;
        }
    }
    if (ofClip >= kSameClipVoices) return claim(leastOfClip, rank);
    if (idle) {
        // A finished voice still carries its last owner and clip mark. Both are cleared, as
        // start() would otherwise let a one-shot loop.
        idle->owner = nullptr;
        idle->isClip = false;
        return idle;
    }
    if (voices_.size() < kMaxVoices) {
        Voice& made = voices_.emplace_back();
        alGenSources(1, &made.al);
        if (filters_->usable()) {
            filters_->gen(1, &made.filter);
            filters_->seti(made.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        }
        return &made;
    }
    return claim(least, rank);
}

void OpenAlDevice::place(Voice& voice, const engine::AudioSource& source) const {
    const bool placed = placedOf(source);
    // An unplaced sound sits at the origin relative to the listener, so it follows the listener at
    // full volume.
    alSourcei(voice.al, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
    alVector(AL_POSITION, voice.al, placed ? source.transform().position() : engine::Vec3{});
    alSourcef(voice.al, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(voice.al, AL_MAX_DISTANCE, kMaxDistance);
    if (!voice.filter) return;
    // At 34 metres the sound is 30 beyond the reference, and exp(-0.5) leaves about 0.61 of the
    // highs.
    const float beyond = std::max(0.0f, distanceOf(source) - kReferenceDistance);
    const float highs = std::max(kLeastHighs, std::exp(-beyond / kDullingDistance));
    filters_->setf(voice.filter, AL_LOWPASS_GAIN, 1);
    filters_->setf(voice.filter, AL_LOWPASS_GAINHF, highs);
    // A source takes the filter's settings at the moment it is attached, so it is attached again
    // after each change.
    alSourcei(voice.al, AL_DIRECT_FILTER, static_cast<ALint>(voice.filter));
}

// The caller sets isClip and stops the voice beforehand: looping depends on the first, and OpenAL
// refuses a new buffer on a source that is playing or paused.
void OpenAlDevice::start(Voice& voice, const engine::AudioSource& source, ALuint buffer,
                         float volume) {
    ++counts_.started;
    voice.owner = &source;
    voice.buffer = buffer;
    voice.world = source.bus == engine::AudioBus::Effects;
    alSourcei(voice.al, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice.al, AL_LOOPING, voice.isClip && source.loop() ? AL_TRUE : AL_FALSE);
    alSourcef(voice.al, AL_GAIN, volume);
    // OpenAL needs a pitch above zero: -1.2 plays forwards at 1.2, and 0 becomes 0.05.
    alSourcef(voice.al, AL_PITCH, std::max(0.05f, std::abs(source.pitch())));
    place(voice, source);
}

void OpenAlDevice::play(const engine::AudioSource& source, const engine::AudioClip& clip,
                        float fromSeconds) {
    const ALuint wanted = bufferFor(source, clip);
    const float rank = rankOf(source, source.heardVolume());
    // A source has at most one clip voice. Playing again restarts that voice with no contest of
    // ranks, even if it has already run out.
    const auto own = std::find_if(voices_.begin(), voices_.end(),
                                  [&](const Voice& v) { return v.owner == &source && v.isClip; });
    Voice* voice = own != voices_.end() ? &*own : take(rank, wanted, placedOf(source));
    if (!voice) return;
    alSourceStop(voice->al);
    voice->isClip = true;
    voice->rank = rank;
    start(*voice, source, wanted, source.heardVolume());
    alSourcef(voice->al, AL_SEC_OFFSET, fromSeconds);
    alSourcePlay(voice->al);
    // Started and then paused, because update() resumes only voices in the paused state.
    if (paused_ && voice->world) alSourcePause(voice->al);
}

// Each call takes a voice of its own, so one-shots of a source can overlap. Their volume and pitch
// stay as they were at the start; update() only moves them.
void OpenAlDevice::playOneShot(const engine::AudioSource& source, const engine::AudioClip& clip,
                               float volume) {
    const ALuint wanted = bufferFor(source, clip);
    const float rank = rankOf(source, volume);
    Voice* voice = take(rank, wanted, placedOf(source));
    if (!voice) return;
    voice->rank = rank;
    start(*voice, source, wanted, volume);
    alSourcePlay(voice->al);
    if (paused_ && voice->world) alSourcePause(voice->al);
}

// Silences the source's clip and its one-shots alike.
void OpenAlDevice::stop(const engine::AudioSource& source) {
    for (Voice& voice : voices_) {
        if (voice.owner != &source) continue;
        alSourceStop(voice.al);
        voice.owner = nullptr;
        voice.isClip = false;
    }
}

// Lets the source's sounds play out without it. Looping is switched off so that they do end, and
// with no owner they keep their last place and volume.
void OpenAlDevice::release(const engine::AudioSource& source) {
    for (Voice& voice : voices_) {
        if (voice.owner != &source) continue;
        alSourcei(voice.al, AL_LOOPING, AL_FALSE);
        voice.owner = nullptr;
        voice.isClip = false;
    }
}

void OpenAlDevice::update(engine::Runtime& runtime) {
    // Without a main camera the listener stays where it was. It is moved before the voices are
    // placed, since their dulling depends on the distance to it.
    if (const engine::Camera* camera = engine::Camera::main(runtime)) {
        const engine::Transform& view = camera->transform();
        const engine::Vec3 forward = view.forward(), up = view.up();
        listener_ = view.position();
        runtime.state<engine::AudioOutput>().setListener(listener_);
        alListener3f(AL_POSITION, listener_.x, listener_.y, -listener_.z);
        const ALfloat orientation[] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }
    for (Voice& voice : voices_) {
        if (!voice.owner) continue;
        const engine::AudioSource& source = *voice.owner;
        if (voice.isClip) {
            alSourcef(voice.al, AL_GAIN, source.heardVolume());
            alSourcef(voice.al, AL_PITCH, std::max(0.05f, std::abs(source.pitch())));
            alSourcei(voice.al, AL_LOOPING, source.loop() ? AL_TRUE : AL_FALSE);
        }
        place(voice, source);
    }
    // Only Effects voices pause with the game's time; the other buses play on. The work is done
    // when the state changes, and sounds started during a pause are paused as they start.
    const bool pause = runtime.time().timeScale <= 0;
    if (pause == paused_) return;
    paused_ = pause;
    for (const Voice& voice : voices_) {
        if (!voice.world) continue;
        ALint state = 0;
        alGetSourcei(voice.al, AL_SOURCE_STATE, &state);
        if (pause && state == AL_PLAYING) alSourcePause(voice.al);
        // Only a paused voice is resumed; playing a stopped one would start its finished sound
        // again.
        if (!pause && state == AL_PAUSED) alSourcePlay(voice.al);
    }
}

std::size_t OpenAlDevice::voicesSounding() const {
    return static_cast<std::size_t>(std::count_if(
        voices_.begin(), voices_.end(), [&](const Voice& voice) { return sounding(voice); }));
}

// The samples start as zeros, so the result is silence when the loopback function is not there. A
// negative count gives an empty result.
std::vector<std::int16_t> OpenAlDevice::render(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(std::max(0, frames)));
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    if (renderSamples && !out.empty()) renderSamples(device_, out.data(), frames);
    return out;
}

}  // namespace client
