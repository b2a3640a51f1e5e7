#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace kit {

// A prop that breaks once its hit points run out (glass, a wooden crate): it plays its break
// sound on the audio source of its object, if any, and vanishes.
class BreakableObject : public engine::Component {
public:
    float hitPoints = 30;
    engine::AudioClipPtr breakSnd;
    bool broken = false;

    void applyDamage(float amount);

private:
    void breakApart();
};

}  // namespace kit
