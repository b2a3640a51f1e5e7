/*
 * Buys and upgrades items on a store page and checks cash, stored status and inventory after each
 * press. An item's state lives in the preferences: its name holds the status, and its name with
 * "_Upgrade" holds the step. The page draws caption and bars from these, and the button acts on
 * the same state, moving an item from Buy through Upgrade to Fully Upgraded. The fixture builds
 * the page by hand, so tests set the preferences first and then step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/InventorySystem.h"
#include "menus/PlayerItems.h"
#include "menus/PlayerStore.h"
#include "support/MenuFixture.h"

namespace game {
namespace {

using Item = PlayerItems::CombatWeapons;

// Three steps: step 0 to 1 costs 300, 1 to 2 costs 600.
Item knife() {
    Item item;
    item.Name = "Knife";
    item.PurchasePrice = 500;
    item.UpgradePrices = {300, 600};
    // The scale comes first, then one value per step. A bar shows value divided by scale, so step
    // 2 fills 60 / 100 = 0.6.
    item.Damage = {100, {30, 45, 60}};
    item.Stability = {100, {50, 60, 70}};
    item.Quality = {0, {40, 55, 70}};  // a bar without a scale shows empty
    return item;
}

// Its prices differ from each other and from the knife's, so the amount charged tells which price
// was used.
Item axe() {
    Item item;
    item.Name = "Axe";
    item.PurchasePrice = 100;
    item.UpgradePrices = {10, 20, 30};
    item.Damage = {80, {20, 40, 60, 80}};
    return item;
}

// The menu fixture with the item page: one window "Melee" paging through `items`, and the
// inventory.
class ItemPage : public testing::MenuFixture {
public:
    // Cash is set before the page exists, so the page starts with that balance. The default of
    // 2000 covers the knife and both its upgrades, 1400 together.
    explicit ItemPage(std::vector<Item> items = {knife(), axe()}, int cash = 2000) {
        prefs().setInt("total_cash", cash);
        engine::Runtime::Construction building(runtime);
        runtime.createObject("Inventory").addComponent<InventorySystem>();
        // The menu fixture supplies this object, and the store component is added to it here.
        engine::Object& page = *runtime.find("Canvas/PlayerStore");
        auto& store = page.addComponent<PlayerStore>();
        engine::Object& window = runtime.createObject("Melee", &page);
        store.Windows.emplace_back(window.addComponent<engine::CanvasGroup>());
        engine::Object& pages = runtime.createObject("Pages", &window);
        auto& scroller = pages.addComponent<engine::ScrollSnap>();
        auto& group = window.addComponent<engine::ToggleGroup>();
        items_ = &window.addComponent<PlayerItems>();
        // Every item gets a page and a toggle in the same order, so one index serves the item, its
        // page and its toggle.
        for (const Item& item : items) {
            runtime.createObject(item.Name, &pages);
            items_->Items.emplace_back(
                runtime.createObject("Toggle", &window).addComponent<engine::Toggle>());
        }
        items_->Scroller = scroller;
        items_->TglGroup = group;
        // The vector is moved away here, so the loop that reads it has to come first.
        items_->myItems = std::move(items);
        items_->ItemNameTxt = child<engine::Text>(window, "Name");
        items_->ActionBtnTxt = child<engine::Text>(window, "Caption");
        items_->ActionButton = child<engine::Button>(window, "Action");
        items_->DamageBar = child<engine::Image>(window, "Damage");
        items_->StabiltyBar = child<engine::Image>(window, "Stability");
        items_->QualityBar = child<engine::Image>(window, "Quality");
    }

    PlayerItems& items() const { return *items_; }
    std::string caption() const { return items_->ActionBtnTxt->text(); }
    // Clicks and runs one frame, so the caption and bars are up to date when the test looks at
    // them.
    void press() {
        items_->ActionButton->click();
        step();
    }
    int cash() { return prefs().getInt("total_cash"); }

private:
    template <class T>
    T& child(engine::Object& parent, const char* name) {
        return runtime.createObject(name, &parent).addComponent<T>();
    }
    PlayerItems* items_ = nullptr;
};

// Starting from 2000, buying leaves 1500, the first upgrade 1200 and the second 600. The fourth
// press meets a fully upgraded item and takes nothing.
TEST(PlayerItems, BuyThenUpgradeTwiceToFullyUpgradedAndNeverChargedAgain) {
    ItemPage page;
    page.step();
    // The first step writes a status for an item that had none.
    EXPECT_EQ(page.prefs().getString("Knife"), "Unpurchased");
    struct Press {
        std::string caption;  // before the press
        int cashAfter;
        int stepAfter;
    };
    for (const Press& press : {Press{"Buy", 1500, 0}, Press{"Upgrade", 1200, 1},
                               Press{"Upgrade", 600, 2}, Press{"Fully Upgraded", 600, 2}}) {
        EXPECT_EQ(page.caption(), press.caption);
        page.press();
        EXPECT_EQ(page.cash(), press.cashAfter) << press.caption;
        EXPECT_EQ(page.prefs().getInt("Knife_Upgrade"), press.stepAfter) << press.caption;
    }
    EXPECT_FALSE(page.items().ActionButton->interactable());
    EXPECT_FLOAT_EQ(page.items().DamageBar->fillAmount(), 0.6f);
    // The scale of this bar is 0, and the fill has to come out as 0 instead of the result of a
    // division by zero.
    EXPECT_FLOAT_EQ(page.items().QualityBar->fillAmount(), 0);
    // One purchase and two upgrades leave a single entry, since the inventory rewrites a known
    // name when its step changes.
    const auto& list = InventorySystem::Instance(page.runtime)->ListOfPlayerInventory;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Name, "Knife");
    EXPECT_EQ(list[0].UpgradeIndexOfItem, 2);
    EXPECT_EQ(list[0].Damage, 60);
}

TEST(PlayerItems, TooLittleCashRaisesThePopUpAndChangesNothing) {
    struct Case {
        const char* status;
        int cash;
    };
    // Both balances are one short of the price: 499 against 500 for buying, 299 against 300 for
    // the first upgrade.
    for (const Case& c : {Case{"Unpurchased", 499}, Case{"Purchased", 299}}) {
        ItemPage page({knife()}, c.cash);
        // The status is stored before the first step, so the page starts with either a purchase or
        // an upgrade on offer.
        page.prefs().setString("Knife", c.status);
        page.step();
        page.press();
        EXPECT_EQ(page.popUpTitle(), "Insufficient Cash") << c.status;
        EXPECT_EQ(page.cash(), c.cash);
        EXPECT_EQ(page.prefs().getString("Knife"), c.status);
        EXPECT_EQ(page.prefs().getInt("Knife_Upgrade"), 0);
    }
}

TEST(PlayerItems, AnUpgradeCostsThePriceOfTheItemsOwnStep) {
    ItemPage page;
    page.prefs().setString("Axe", "Purchased");
    page.step();
    // Moves the selection from 0 to 1, and the toggle and name have to follow at once, without a
    // step.
    page.items().NextItem();
    EXPECT_EQ(page.items().selectedItemIndex, 1);
    EXPECT_TRUE(page.items().Items[1]->isOn());
    EXPECT_EQ(page.items().ItemNameTxt->text(), "Axe");
    page.press();  // step 0 to 1: the first price, whatever the item's place in the list
    // 2000 - 10 leaves 1990, and the second step's 20 leaves 1970. Choosing the price by the axe's
    // place in the list, 1, would have taken 20 first.
    EXPECT_EQ(page.cash(), 1990);
    page.press();
    EXPECT_EQ(page.cash(), 1970);
}

// A stored step of 7 is beyond the three values, so the bar shows the last one, 60 / 100. In the
// second case step 1 shows 45 / 100, and with one price in the list there is none for going
// further, so the item counts as finished although a value remains.
TEST(PlayerItems, StepsOutsideTheItemsValuesOrPricesAreFullyUpgraded) {
    struct Case {
        const char* name;
        int storedStep;
        std::vector<int> prices;
        float damageFill;
    };
    for (const Case& c : {Case{"StoredStepPastTheValues", 7, {300, 600}, 0.6f},
                          Case{"PricesEndBeforeTheValues", 1, {300}, 0.45f}}) {
        Item item = knife();
        item.UpgradePrices = c.prices;
        ItemPage page({item});
        page.prefs().setString("Knife", "Purchased");
        page.prefs().setInt("Knife_Upgrade", c.storedStep);
        page.step();
        EXPECT_EQ(page.caption(), "Fully Upgraded") << c.name;
        EXPECT_FLOAT_EQ(page.items().DamageBar->fillAmount(), c.damageFill) << c.name;
        // Called directly, past the button, to show that the upgrade itself refuses to charge and
        // does not depend on the button being disabled.
        page.items().HandlePurchased();
        EXPECT_EQ(page.cash(), 2000) << c.name;
    }
}

// With one value and no prices there is nothing to upgrade, yet an unpurchased item must still
// offer Buy. After paying 500 it goes straight to Fully Upgraded.
TEST(PlayerItems, AnItemOfOneStepCanStillBeBought) {
    Item item = knife();
    item.UpgradePrices.clear();
    item.Damage.Values = {30};
    ItemPage page({item});
    page.step();
    EXPECT_EQ(page.caption(), "Buy");
    page.press();
    EXPECT_EQ(page.caption(), "Fully Upgraded");
    EXPECT_EQ(page.cash(), 1500);
}

TEST(PlayerItems, TheUpdateRecordsMessageRedrawsTheItem) {
    ItemPage page;
    page.step();
    // Changes the record behind the page's back. No step follows the broadcast, so the new caption
    // has to be drawn within that call.
    page.prefs().setString("Knife", "Purchased");
    page.gc().object().broadcastMessage("UpdateRecords");
    EXPECT_EQ(page.caption(), "Upgrade");
}

TEST(PlayerStore, TheMeleeWindowOpensFirst) {
    ItemPage page;
    // Hidden by hand first, so an alpha of 1 after the step can come from nothing but the store
    // opening the window.
    page.runtime.find("Canvas/PlayerStore/Melee")->getComponent<engine::CanvasGroup>()->setAlpha(0);
    page.step();
    EXPECT_EQ(
        page.runtime.find("Canvas/PlayerStore/Melee")->getComponent<engine::CanvasGroup>()->alpha(),
        1);
    page.runtime.find("Canvas/PlayerStore")->getComponent<PlayerStore>()->CloseAllWindows();
    EXPECT_EQ(
        page.runtime.find("Canvas/PlayerStore/Melee")->getComponent<engine::CanvasGroup>()->alpha(),
        0);
}

}  // namespace
}  // namespace game
