#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class Animal;

// What an animal is heard doing: a call now and then while it grazes, a call when the shot
// alarms it and again when it turns to charge, and its feet drumming while it flees or charges.
// It only presents the hunt: it is left out of the world hash, draws from a generator of its
// own and plays on a source of its own; without a sound device (a headless run) it idles.
class AnimalVoice : public engine::Component {
public:
    engine::Ref<Animal> animal;
    engine::Ref<engine::AudioSource> source;
    engine::AudioClipPtr call;
    engine::AudioClipPtr charge;  // the call as it turns to charge; none: the call
    engine::AudioClipPtr run;     // one stretch of running feet, played again while it runs
    // Seconds between calls at rest, drawn from this range.
    float calmCallLeast = 8, calmCallMost = 18;
    // Calls at rest farther than this from the listener are not played.
    float hearingDistance = 60;

    bool inWorldHash() const override { return false; }
    void start() override;
    void update() override;

private:
    void sound(const engine::AudioClipPtr& clip, float volume);

    engine::Random random_;
    engine::Vec3 last_{};
    float nextCall_ = 0;
    float nextRun_ = 0;
    bool alerted_ = false;
    bool charging_ = false;
};

}  // namespace game
