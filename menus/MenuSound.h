#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {
class Component;
}

namespace game {

// Plays `clip` once on the audio source of `owner`'s object while the effect sounds are on
// ("Sounds" is "True"); the menus' clicks all go through here.
void playEffectSound(engine::Component& owner, const engine::AudioClipPtr& clip);

}  // namespace game
