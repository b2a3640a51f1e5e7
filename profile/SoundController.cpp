/*
 * Plays each cue through one shared helper and lists the cue methods by name in a table built
 * once.
 */
#include "profile/SoundController.h"

#include "profile/SceneInstance.h"

namespace game {

SoundController* SoundController::Instance(engine::Runtime& runtime) {
    return sceneInstance<SoundController>(runtime);
}

void SoundController::cue(const engine::Ref<engine::AudioSource>& channel,
                          const engine::AudioClipPtr& clip, bool loop) {
    // A channel that is not assigned leaves the cue silent.
    if (!channel) return;
    channel->setClip(clip);
    channel->play();
    // Set on each cue because win, fail and click share the effects channel: a click must not
    // inherit the loop flag of a win clip.
    channel->setLoop(loop);
}

const engine::Methods& SoundController::methods() const {
    static const engine::Methods table{
        engine::method("GamePlaySound", &SoundController::GamePlaySound),
        engine::method("GameWinSound", &SoundController::GameWinSound),
        engine::method("GameOverSound", &SoundController::GameOverSound),
        engine::method("ButtonClickSound", &SoundController::ButtonClickSound),
    };
    return table;
}

}  // namespace game
