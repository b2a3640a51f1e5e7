#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class GameController;

// The menu of the two hunting series, the rifle series ("Sniper Series") and the shotgun series
// ("Assault Series"), each a fixed list of levels read from its data document. It shows the
// series' current level and starts it: one energy, the whole hand-over of the hunt, then
// "GamePlay" behind the loading screen.
class PlayModes : public engine::Component {
public:
    struct series {
        engine::Ref<engine::Text> panel_title_series;
        engine::Ref<engine::Text> panel_currentLevelText;
        engine::Ref<engine::Text> panel_currentObjText;
        engine::Ref<engine::Text> panel_currentCashRewardText;
        engine::Ref<engine::Text> panel_currentGoldRewardText;
        engine::Ref<engine::Text> panel_currentGunText;
        engine::Ref<engine::Image> weatherIcon;
        engine::Ref<engine::Image> panel_currentGun;
        std::vector<engine::SpritePtr> myGuns;
        engine::SpritePtr equip, equiped;
        engine::Ref<engine::Button> equipBtn;
        std::string weatherName;
        std::vector<int> xp;
        engine::Ref<engine::Text> currentLevel_info;
        std::vector<int> level_number;
        std::vector<std::string> level_objectives;
        std::vector<int> level_reward_cash;
        std::vector<int> level_reward_gold;
        std::vector<std::string> level_gun_type;
    };

    int size = 0;
    engine::AudioClipPtr click;
    series GameSeries[2];  // 0 the rifle series, 1 the shotgun series
    engine::Ref<engine::Button> PlayGameBtn;
    // The tabs of the two series, in the order of GameSeries: the shown one looks selected.
    engine::Ref<engine::Object> seriesTabs[2];
    engine::SpritePtr sunnyIcon, cloudyIcon;
    engine::Ref<GameController> GC;
    engine::Template LoadingObj;
    std::string gunName;
    std::string seriesName;

    void awake() override;
    void start() override;

    void Load();
    void DrawingUI_rifle();
    void DrawingUI_shotgun();
    void PlayGame();
    void BtnAction();
    void SoundsPlay();
    void readingDataRifle(std::string_view file);
    void readingDataShotgun(std::string_view file);

    const engine::Methods& methods() const override;

private:
    struct Choice {
        series& record;
        std::string_view levelKey;
        const char* title;
        const char* name;
        std::string_view gunKey;
        const char* huntSeries;
    };
    Choice choice(bool rifle);
    void readSeries(series& record, std::string_view file);
    void draw(const Choice& chosen);
    // The level of `chosen` as an index into its lists, kept within them.
    int index(const Choice& chosen) const;
    void defaultLevels();
};

}  // namespace game
