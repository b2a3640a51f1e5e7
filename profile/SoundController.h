#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

namespace game {

// The campaign scene's music loop and its win, fail and click cues. The cues ignore the
// "Sounds" and "Musics" settings on purpose: they are part of the mission's outcome.
class SoundController : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;  // music channel
    engine::Ref<engine::AudioSource> FX;      // effects channel, one clip at a time
    engine::AudioClipPtr Gameplay;
    engine::AudioClipPtr Gameover;
    engine::AudioClipPtr GameWin;
    engine::AudioClipPtr Pause;
    engine::AudioClipPtr Click;

    static SoundController* Instance(engine::Runtime& runtime);

    void GamePlaySound() { cue(source, Gameplay, true); }
    void GameWinSound() { cue(FX, GameWin, true); }
    void GameOverSound() { cue(FX, Gameover, true); }
    void ButtonClickSound() { cue(FX, Click, false); }

    const engine::Methods& methods() const override;

private:
    // Sets the clip, restarts the channel from the beginning, then sets its loop flag.
    static void cue(const engine::Ref<engine::AudioSource>& channel,
                    const engine::AudioClipPtr& clip, bool loop);
};

}  // namespace game
