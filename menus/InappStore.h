#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// The pack page of the main menu ("GameStore"): groups of cash, gold, offer and featured packs,
// one group shown at a time, with each pack's value read from the document "CustomData/Inapp"
// 3 s after the page's first frame. The page only shows the packs: this build sells nothing, and
// a pack button says so.
class InappStore : public engine::Component {
public:
    static constexpr std::string_view kDocument = "CustomData/Inapp";

    // One label record per pack slot of the page.
    struct pack_UI {
        engine::Ref<engine::Text> UI_value;
        engine::Ref<engine::Text> UI_price;
    };
    using cash_UI = pack_UI;
    using gold_UI = pack_UI;
    using offer_UI = pack_UI;
    using featured_UI = pack_UI;

    // One pack of the document; `_price` stays empty.
    struct pack {
        std::string _id;
        std::string _value;
        std::string _price;
    };
    using cash_packs = pack;
    using gold_packs = pack;
    using offer_packs = pack;
    using featured_packs = pack;

    int total_packs = 0;
    int total_cash_packs = 0;
    int total_featured_packs = 0;
    int total_offer_packs = 0;
    int total_gold_packs = 0;
    // The pack groups, by object name ("CashPacks", "GoldPacks", ...).
    std::vector<engine::Ref<engine::Object>> packs;
    engine::AudioClipPtr clicksound;
    std::vector<cash_UI> CashUI;
    std::vector<gold_UI> GoldUI;
    std::vector<offer_UI> OfferUI;
    std::vector<featured_UI> FeaturedUI;
    std::vector<cash_packs> cash;
    std::vector<gold_packs> gold;
    std::vector<offer_packs> offer;
    std::vector<featured_packs> featured;

    void start() override;

    void showPack(const std::string& name);
    void GetDataForItems();
    // Fills the packs and the value labels from a whole document text. A list with more packs
    // than the page has labels keeps every pack and fills the labels there are, with a warning.
    void readingData(std::string_view file);
    void sounds();
    // A pack button: this build has no store to buy from, and the pop-up says so.
    void BuyPack();

    const engine::Methods& methods() const override;
};

}  // namespace game
