#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "menus/InventorySystem.h"

namespace game {

class GameController;

// One window of the item page: a paged list of items, each with its picture, name, three stat
// bars and one action button that buys the item, upgrades it one step or reads "Fully Upgraded".
// Ownership ("Purchased"/"Unpurchased" under the item's name) and the step (name + "_Upgrade")
// live in the profile; prices are paid through the main-menu controller.
//
// An upgrade from step s costs UpgradePrices[s]; an item is fully upgraded at its last step, or
// earlier where its price list ends, and is never charged again. A stored step outside the
// item's values is read as the nearest step it has.
class PlayerItems : public engine::Component {
public:
    // The values of one stat, one per upgrade step from step 0, and the bar's full scale.
    struct Upgrades {
        float totalValue = 0;
        std::vector<float> Values;
    };
    struct CombatWeapons {
        std::string Name;  // also the item's profile key
        engine::SpritePtr Display;
        int IndexOfUpgrade = 0;
        Upgrades Damage;
        Upgrades Stability;
        Upgrades Quality;
        std::vector<int> UpgradePrices;
        int PurchasePrice = 0;
    };

    engine::Ref<engine::ScrollSnap> Scroller;
    engine::Ref<engine::ToggleGroup> TglGroup;
    std::vector<engine::Ref<engine::Toggle>> Items;
    engine::Ref<engine::Text> ItemNameTxt;
    engine::Ref<engine::Image> ItemIcon;
    engine::Ref<engine::Image> DamageBar;
    engine::Ref<engine::Image> StabiltyBar;
    engine::Ref<engine::Image> QualityBar;
    engine::Ref<engine::Button> ActionButton;
    engine::Ref<engine::Text> ActionBtnTxt;
    std::vector<CombatWeapons> myItems;
    engine::Ref<InventorySystem> Inventory;
    engine::Ref<GameController> GC;
    int selectedItemIndex = 0;

    void awake() override;

    void OpenItem(engine::Toggle* TGL);
    void OpenByItem(int index);
    void NextItem();
    void PrevItem();
    // Redraws the shown item and its button; also the answer to the message "UpdateRecords".
    void UpdateRecords();
    void Refresh();
    void UpdatePlayerInventory();
    void HandleUnpurchased();
    void HandlePurchased();

    // The number of steps of `item` (its damage values) and the step at which it is fully
    // upgraded.
    static int stepCount(const CombatWeapons& item);
    static int lastStep(const CombatWeapons& item);

    const engine::Methods& methods() const override;

private:
    CombatWeapons* selected();
    GameController* controller();
    // Reads the item's step from the profile into IndexOfUpgrade, within its steps.
    void loadStep(CombatWeapons& item) const;
    void draw(const CombatWeapons& item);
    void setAction(void (PlayerItems::*handler)(), const char* caption);
    void showPage(int page);
};

}  // namespace game
