#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

// The steps of something that walks, heard as it moves: a step every stride, louder as it runs.
// It only presents the world: it is left out of the world hash, reads nothing but its own
// placement and plays on a source of its own; without a sound device (a headless run) it idles
// from its start.
class Footsteps : public Component {
public:
    Ref<AudioSource> source;
    AudioClipPtr step;
    float stride = 1.5f;  // metres from one step to the next
    float volume = 0.7f;  // at a run; a walk is heard at half of it
    // Placed steps farther than this from the listener are not played.
    float hearingDistance = 40;

    bool inWorldHash() const override { return false; }
    void start() override;
    void update() override;

private:
    Vec3 last_{};
    float walked_ = 0;
};

}  // namespace engine
