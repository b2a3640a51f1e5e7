/*
 * Lets a menu clip through only when the stored sound setting allows it; a null clip or an owner
 * without an AudioSource stays silent.
 */
#include "menus/MenuSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "profile/ProfileKeys.h"

namespace game {

void playEffectSound(engine::Component& owner, const engine::AudioClipPtr& clip) {
    if (!clip || owner.runtime().preferences().getString(keys::Sounds) != "True") return;
    if (auto* source = owner.object().getComponent<engine::AudioSource>()) {
        source->playOneShot(clip);
    }
}

}  // namespace game
