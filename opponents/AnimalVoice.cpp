/*
 * Turns an animal's movement and state into sounds, frame by frame. Speed comes from the distance
 * moved since the last frame, and alert and charge are compared with the previous frame's copies
 * so that each change sounds once. start() must find both animal and source, because update() uses
 * them unchecked.
 */
#include "opponents/AnimalVoice.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fnv1a.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "opponents/Animal.h"

namespace game {

namespace {

constexpr float kRunning = 2.5f;  // metres a second from which its feet are heard

}  // namespace

void AnimalVoice::start() {
    if (!runtime().state<engine::AudioOutput>().listening() || !animal || !source) {
        setUpdatesIdle(true);
        return;
    }
    const std::string& name = object().name();
    // Seeding from the name gives an animal the same call timing in every run.
    random_.reseed(engine::fnv1a(engine::kFnv1aStart, name.data(), name.size()));
    nextCall_ = random_.range(0.0f, calmCallMost);
    last_ = transform().position();
}

void AnimalVoice::sound(const engine::AudioClipPtr& clip, float volume) {
    if (clip && source->isActiveAndEnabled()) source->playOneShot(clip, volume);
}

void AnimalVoice::update() {
    const float dt = runtime().time().deltaTime;
    // A frame without elapsed time would divide by zero below.
    if (dt <= 0) return;
    if (!animal->isActiveAndEnabled()) {  // fallen
        setUpdatesIdle(true);
        return;
    }
    const engine::Vec3 at = transform().position();
    const float speed = engine::distance(at, last_) / dt;
    last_ = at;
    const bool alerted = Animal::Alert(runtime());
    const bool charging = animal->charging();
    // If both begin in one frame, a single sound plays, the charge clip if set.
    if ((alerted && !alerted_) || (charging && !charging_)) {
        sound(charging && charge ? charge : call, 1);
        nextCall_ = random_.range(calmCallLeast, calmCallMost);
    }
    alerted_ = alerted;
    charging_ = charging;
    if (alerted && speed >= kRunning && run) {
        // Counts down only while running; starting at 0, it sounds on the first running frame.
        nextRun_ -= dt;
        if (nextRun_ <= 0) {
            sound(run, 0.8f);
            nextRun_ = run->length;
        }
    }
    nextCall_ -= dt;
    if (nextCall_ > 0) return;
    // Redrawn before the checks, so a call suppressed by alert or distance is dropped, not
    // postponed.
    nextCall_ = random_.range(calmCallLeast, calmCallMost);
    const engine::Vec3 listener = runtime().state<engine::AudioOutput>().listener();
    if (!alerted && engine::distance(at, listener) <= hearingDistance) sound(call, 0.6f);
}

}  // namespace game
