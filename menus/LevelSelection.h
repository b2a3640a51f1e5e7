#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class GameController;
class UIManager;

// The season chooser of the main menu: the hunting seasons "Spring", "Snow" and "Autumn" with
// their pictures and weather cards, each locked or unlocked. A locked season offers itself for
// 200 gold; an unlocked one becomes the selected season and opens its "Sniper" missions on the
// page "LevelSelection".
class LevelSelection : public engine::Component {
public:
    struct missions {
        engine::SpritePtr image;
        int fog = 0;
        int humidity = 0;
        int temperature = 0;
        int visibilty = 0;
    };

    engine::Ref<GameController> GC;
    // The mission list of the page "LevelSelection": when the scene leaves it empty, the list
    // that follows "GPSeason" (the one without a season of its own).
    engine::Ref<UIManager> uiManager;
    engine::AudioClipPtr clicksound;
    missions SpringSeason, SnowSeason, AutumnSeason;
    std::string Season;
    engine::SpritePtr springImage, snowImage, autumnImage;
    engine::Ref<engine::Image> seasonImage;
    engine::Ref<engine::Text> temperatureText, fogText, humidityText, visibilityText;
    char16_t degree = 176;
    // The season buttons, by season ("spring", "snow", "autumn"): the shown one looks selected.
    std::vector<std::pair<std::string, engine::Ref<engine::Object>>> seasonTabs;

    void start() override;
    void selectSeason(const std::string& name);
    void setValues(const std::string& season);
    void setLevelUI(const std::string& season);
    void sounds(const engine::AudioClipPtr& aud);

    const engine::Methods& methods() const override;

private:
    const missions* card(const std::string& season) const;
};

}  // namespace game
