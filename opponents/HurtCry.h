#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class CharacterDamage;

// A soldier's grunt when a hit hurts him and leaves him standing (his death cry is
// CharacterDamage's). It only presents the fight: it is left out of the world hash and plays on
// a source of its own; without a sound device (a headless run) it idles.
class HurtCry : public engine::Component {
public:
    engine::Ref<CharacterDamage> damage;
    engine::Ref<engine::AudioSource> source;
    engine::AudioClipPtr cry;

    bool inWorldHash() const override { return false; }
    void start() override;
    void update() override;

private:
    float hitPoints_ = 0;
};

}  // namespace game
