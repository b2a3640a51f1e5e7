#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "profile/GameDataReader.h"

namespace game {

class GameController;

// The gun page: one gun at a time of the two types "Sniper" and "Rifle", with its price, four
// rating bars, its picture and one action button that buys, equips or says it is equipped.
// Buying and equipping act on the catalogue record of the gun on screen.
class GunStore : public engine::Component {
public:
    // The guns a pop-up can open the store on (its action is the gun's name).
    static constexpr std::string_view kKnownGuns[] = {"AK 47", "M 16",  "HK MP5",
                                                      "M 107", "MK 11", "M4A 1"};

    engine::AudioClipPtr clicksound;
    engine::Ref<GameDataReader> GunData;
    engine::Ref<engine::Text> CurrentGunName;
    engine::Ref<engine::Text> CurrentGunPrice;
    engine::Ref<engine::Image> priceIcon;
    engine::SpritePtr cashIcon;
    engine::SpritePtr goldIcon;
    engine::Ref<engine::Button> buyBtn;
    engine::SpritePtr buySprite;
    engine::SpritePtr equipSprite;
    engine::SpritePtr equippedSprite;
    engine::Ref<GameController> GC;
    std::string priceType;
    std::string Name;
    std::string TypeOfGun;
    engine::Ref<engine::Image> rangeBar;
    engine::Ref<engine::Image> clipBar;
    engine::Ref<engine::Image> accuracyBar;
    engine::Ref<engine::Image> damageBar;
    engine::Ref<engine::Image> GunImg;
    // Beside each bar, what its rating means in play (metres, rounds, damage a hit, rating),
    // and the gun's handling in words; a store without them shows the bars alone.
    engine::Ref<engine::Text> rangeValue;
    engine::Ref<engine::Text> clipValue;
    engine::Ref<engine::Text> damageValue;
    engine::Ref<engine::Text> accuracyValue;
    engine::Ref<engine::Text> handlingText;
    std::vector<engine::SpritePtr> SniperSprites;
    std::vector<engine::SpritePtr> RifleSprites;
    // The page's buttons of each gun and of the two types, by name: the ones of the gun on
    // screen are shown selected.
    std::vector<std::pair<std::string, engine::Ref<engine::Object>>> gunTabs;
    std::vector<std::pair<std::string, engine::Ref<engine::Object>>> typeTabs;

    void start() override;

    void getDataForGun(const std::string& gunType, const std::string& gunName);
    void openGunName(const std::string& gunName);
    // Shows the type's first gun; it does not equip it.
    void openGunType(const std::string& gunType);
    void buyGun();
    void sounds();

    // The catalogue record of the gun on screen, or nullptr before one was shown.
    const GameDataReader::MyGuns* shownGun() const;

    const engine::Methods& methods() const override;

private:
    void showButton(const engine::SpritePtr& sprite);
    void markTabs();
    void showFigures(const GameDataReader::MyGuns& gun);
    void buy(const GameDataReader::MyGuns& gun);
    void equip(const GameDataReader::MyGuns& gun, const std::string& equippedKey);
};

}  // namespace game
