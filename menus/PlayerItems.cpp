/*
 * Drives one item window from three sources: the profile, which holds ownership and upgrade step;
 * the item list, which holds prices and stat values; and the scroller, which decides the page.
 * Paging sets selectedItemIndex, and UpdateRecords then reloads that item's step, picks the
 * button's caption and handler, redraws, and reports the owned items to the inventory. A press
 * runs the buy or upgrade handler, which pays through the controller, writes the profile and
 * returns to UpdateRecords, so the button follows what was stored.
 */
#include "menus/PlayerItems.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "menus/GameController.h"

namespace game {

namespace {

constexpr const char* kPurchased = "Purchased";
constexpr const char* kUnpurchased = "Unpurchased";

// The profile key of the step, kept apart from the ownership key: an item named "Bow" uses "Bow"
// and "Bow_Upgrade".
std::string stepKey(const PlayerItems::CombatWeapons& item) {
    return item.Name + "_Upgrade";
}

// Stats may have fewer values than the item has steps, so the last value stands for later ones:
// {10, 20} at step 3 gives 20. The empty check must come first, as it would make the clamp's upper
// bound -1.
float valueAt(const PlayerItems::Upgrades& stat, int step) {
    if (stat.Values.empty()) return 0;
    const int last = static_cast<int>(stat.Values.size()) - 1;
    return stat.Values[static_cast<std::size_t>(std::clamp(step, 0, last))];
}

// An empty bar for a scale of 0 (or less) rather than a division by it.
float barFill(const PlayerItems::Upgrades& stat, int step) {
    return stat.totalValue > 0 ? valueAt(stat, step) / stat.totalValue : 0;
}

}  // namespace

int PlayerItems::stepCount(const CombatWeapons& item) {
    return static_cast<int>(item.Damage.Values.size());
}

// An item with 4 damage values has steps 0 to 3, but with only 2 prices it ends at step 2. The
// outer max keeps the result at 0 for an item without damage values.
int PlayerItems::lastStep(const CombatWeapons& item) {
    const int byPrices = static_cast<int>(item.UpgradePrices.size());
    return std::max(0, std::min(stepCount(item) - 1, byPrices));
}

void PlayerItems::awake() {
    auto& prefs = runtime().preferences();
    for (const CombatWeapons& item : myItems) {
        // Only items new to the profile get the defaults; without this check every start would
        // take back what the player bought.
        if (prefs.hasKey(item.Name)) continue;
        prefs.setString(item.Name, kUnpurchased);
        prefs.setInt(stepKey(item), 0);
    }
    controller();
    if (!Inventory) Inventory = InventorySystem::Instance(runtime());
    // Toggles are given their group before showPage runs, because OpenItem notifies the group only
    // about toggles it lists.
    for (const auto& toggle : Items) {
        if (toggle) toggle->setGroup(TglGroup.get());
    }
    selectedItemIndex = Scroller ? Scroller->currentPage() : 0;
    showPage(selectedItemIndex);
    Refresh();
}

// An unsuccessful search leaves GC empty, so the next call searches again; callers must handle
// null.
GameController* PlayerItems::controller() {
    if (!GC) GC = runtime().findObjectOfType<GameController>();
    return GC.get();
}

// The pointer refers into myItems, so it holds only until that list is changed. Null means an
// empty list or an index outside it.
PlayerItems::CombatWeapons* PlayerItems::selected() {
    if (selectedItemIndex < 0 || selectedItemIndex >= static_cast<int>(myItems.size())) {
        return nullptr;
    }
    return &myItems[static_cast<std::size_t>(selectedItemIndex)];
}

void PlayerItems::OpenItem(engine::Toggle* TGL) {
    if (!TGL) return;
    TGL->setIsOn(true);
    // At creation the toggles have not joined their group yet; switching on is enough then.
    if (!TglGroup) return;
    const auto members = TglGroup->toggles();
    if (std::find(members.begin(), members.end(), TGL) != members.end()) {
        TglGroup->notifyToggleOn(*TGL);
    }
}

void PlayerItems::showPage(int page) {
    if (page >= 0 && page < static_cast<int>(Items.size())) {
        OpenItem(Items[static_cast<std::size_t>(page)].get());
    }
}

// The index is stored unchecked; if it lies outside myItems, selected() returns null and
// UpdateRecords changes nothing.
void PlayerItems::OpenByItem(int index) {
    selectedItemIndex = index;
    if (Scroller) Scroller->goToScreen(index);
    UpdateRecords();
}

void PlayerItems::NextItem() {
    if (!Scroller) return;
    Scroller->nextScreen();
    // The page is read back after the move instead of being counted here, so the scroller alone
    // decides what happens at either end.
    selectedItemIndex = Scroller->currentPage();
    showPage(selectedItemIndex);
    UpdateRecords();
}

void PlayerItems::PrevItem() {
    if (!Scroller) return;
    Scroller->previousScreen();
    selectedItemIndex = Scroller->currentPage();
    showPage(selectedItemIndex);
    UpdateRecords();
}

void PlayerItems::loadStep(CombatWeapons& item) const {
    const int stored = runtime().preferences().getInt(stepKey(item));
    // With 3 damage values a stored 5 becomes 2 and a stored -1 becomes 0. Only the copy in memory
    // is corrected; the profile keeps its number.
    item.IndexOfUpgrade = std::clamp(stored, 0, std::max(0, stepCount(item) - 1));
}

void PlayerItems::draw(const CombatWeapons& item) {
    const int step = item.IndexOfUpgrade;
    if (DamageBar) DamageBar->setFillAmount(barFill(item.Damage, step));
    if (StabiltyBar) StabiltyBar->setFillAmount(barFill(item.Stability, step));
    if (QualityBar) QualityBar->setFillAmount(barFill(item.Quality, step));
    if (ItemIcon) ItemIcon->setSprite(item.Display);
    if (ItemNameTxt) ItemNameTxt->setText(item.Name);
}

void PlayerItems::Refresh() {
    for (CombatWeapons& item : myItems) {
        loadStep(item);
        draw(item);
    }
    UpdatePlayerInventory();
}

void PlayerItems::setAction(void (PlayerItems::*handler)(), const char* caption) {
    if (!ActionButton) return;
    // Old listeners go first, otherwise one press could run both the buy and the upgrade handler.
    ActionButton->onClick().removeAllListeners();
    if (handler) {
        // The listener holds a Ref and tests it before the call, since the button may outlive this
        // component. A null handler adds no listener and disables the button below.
        ActionButton->onClick().addListener([self = engine::Ref<PlayerItems>(this), handler] {
            if (self) (self.get()->*handler)();
        });
    }
    if (ActionBtnTxt) ActionBtnTxt->setText(caption);
    ActionButton->setInteractable(handler != nullptr);
}

void PlayerItems::UpdateRecords() {
    CombatWeapons* item = selected();
    if (!item) return;
    loadStep(*item);
    const std::string status = runtime().preferences().getString(item->Name);
    // Only a bought item can be fully upgraded: an item of one step must still be for sale.
    if (status == kPurchased && item->IndexOfUpgrade >= lastStep(*item)) {
        setAction(nullptr, "Fully Upgraded");
    } else if (status == kPurchased) {
        setAction(&PlayerItems::HandlePurchased, "Upgrade");
    } else if (status == kUnpurchased) {
        setAction(&PlayerItems::HandleUnpurchased, "Buy");
    } else if (ActionButton) {
        ActionButton->setInteractable(true);
    }
    draw(*item);
    UpdatePlayerInventory();
}

// Uses the IndexOfUpgrade already in memory: Refresh loads it for all items, UpdateRecords only
// for the selected one.
void PlayerItems::UpdatePlayerInventory() {
    if (!Inventory) Inventory = InventorySystem::Instance(runtime());
    if (!Inventory) return;
    for (const CombatWeapons& item : myItems) {
        if (runtime().preferences().getString(item.Name) != kPurchased) continue;
        Inventory->AddInventroy(item.Name, item.IndexOfUpgrade, true,
                                valueAt(item.Damage, item.IndexOfUpgrade));
    }
}

void PlayerItems::HandleUnpurchased() {
    CombatWeapons* item = selected();
    GameController* menu = controller();
    if (!item || !menu) return;
    // Stays in scope to the end of the method, so the payment and the ownership it buys belong to
    // one transaction.
    const engine::PreferenceTransaction purchase(runtime().preferences());
    if (menu->buyFromCash(item->PurchasePrice)) {
        runtime().preferences().setString(item->Name, kPurchased);
    } else {
        menu->NotEnoughCash();
    }
    UpdateRecords();
}

void PlayerItems::HandlePurchased() {
    CombatWeapons* item = selected();
    GameController* menu = controller();
    if (!item || !menu) return;
    // The step is read again from the profile, so the price charged matches the stored step and
    // not an older copy.
    loadStep(*item);
    const int step = item->IndexOfUpgrade;
    // Also guards the price lookup below: lastStep never exceeds the number of prices. With prices
    // {100, 250} and 3 damage values, step 1 pays 250 and stores 2, and step 2 stops here.
    if (step >= lastStep(*item)) {
        UpdateRecords();
        return;
    }
    const engine::PreferenceTransaction upgrade(runtime().preferences());
    if (menu->buyFromCash(item->UpgradePrices[static_cast<std::size_t>(step)])) {
        item->IndexOfUpgrade = step + 1;
        runtime().preferences().setInt(stepKey(*item), item->IndexOfUpgrade);
    } else {
        menu->NotEnoughCash();
    }
    UpdateRecords();
}

const engine::Methods& PlayerItems::methods() const {
    static const engine::Methods table{
        engine::method("OpenByItem", &PlayerItems::OpenByItem),
        engine::method("NextItem", &PlayerItems::NextItem),
        engine::method("PrevItem", &PlayerItems::PrevItem),
        engine::method("UpdateRecords", &PlayerItems::UpdateRecords),
        engine::method("Refresh", &PlayerItems::Refresh),
        engine::method("HandleUnpurchased", &PlayerItems::HandleUnpurchased),
        engine::method("HandlePurchased", &PlayerItems::HandlePurchased),
    };
    return table;
}

}  // namespace game
