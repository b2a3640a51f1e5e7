#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace game {

class GameController;

// The main menu's button dispatcher and the owner of the music and sound settings. Every
// navigation button calls actionOfButton with its button type.
class ButtonClickActions : public engine::Component {
public:
    // The build index of the leaderboard scene.
    static constexpr int kLeaderboardScene = 3;

    engine::Ref<GameController> GC;
    engine::Ref<engine::Toggle> Sounds;
    engine::Ref<engine::Toggle> Musics;
    engine::Ref<engine::AudioSource> MusicSource;
    engine::AudioClipPtr ClickSound;

    void awake() override;
    void start() override;

    void musicSetting();
    void soundSetting();
    void setSound(bool s);
    void setMusic(bool m);
    void click();
    void actionOfButton(const std::string& btn_type);

    const engine::Methods& methods() const override;

private:
    bool navigate(const std::string& btn_type);
    bool developerAction(const std::string& btn_type);
    void showInterstitial();
    void openStoreListing();
};

}  // namespace game
