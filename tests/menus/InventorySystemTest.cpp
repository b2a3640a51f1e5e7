/*
 * Checks the player's inventory and the reader of the item document. The inventory is a single
 * instance that survives scene changes and keeps one entry per item name, with the step deciding
 * whether an entry is rewritten. The reader turns nested XML into windows and their items, and
 * reports a malformed number as a ParseError.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "menus/InventorySystem.h"
#include "menus/ItemsDocument.h"
#include "profile/ParseError.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(InventorySystem, OneInventoryOutlivesSceneLoadsAndACopyRemovesItself) {
    engine::Runtime runtime;
    // Both scenes create an inventory of their own, so loading the second one produces the copy
    // that has to give way.
    for (const char* name : {"Main", "Other"}) {
        runtime.scenes().add(name, [](engine::Runtime& r) {
            r.createObject("Inventory").addComponent<InventorySystem>();
        });
    }
    runtime.loadSceneNow(0);
    InventorySystem* first = InventorySystem::Instance(runtime);
    ASSERT_NE(first, nullptr);
    // The entry marks the first inventory: finding it after the load shows that the list survived
    // along with the object.
    first->AddInventroy("Machete", 1, true, 55);
    runtime.loadScene("Other");
    // Unlike loadSceneNow above, this load is only requested, so frames have to pass for the
    // change of scene and the removal of the copy.
    runtime.step(kFrame);
    runtime.step(kFrame);
    EXPECT_EQ(InventorySystem::Instance(runtime), first);
    EXPECT_EQ(runtime.findObjectsOfType<InventorySystem>().size(), 1u);
    EXPECT_EQ(first->ListOfPlayerInventory.size(), 1u);
}

// The arguments are name, step, status and damage. A known name with an equal step is ignored as a
// whole, so neither false nor 99 arrives. With step 2 the entry is overwritten in its place, and
// an unknown name is appended behind it.
TEST(InventorySystem, AListedNameIsRewrittenOnlyForANewStep) {
    engine::Runtime runtime;
    auto& inventory = runtime.createObject("Inventory").addComponent<InventorySystem>();
    inventory.AddInventroy("Machete", 0, true, 45);
    inventory.AddInventroy("Machete", 0, false, 99);  // same step: nothing changes
    ASSERT_EQ(inventory.ListOfPlayerInventory.size(), 1u);
    EXPECT_TRUE(inventory.ListOfPlayerInventory[0].getStatus());
    EXPECT_EQ(inventory.ListOfPlayerInventory[0].Damage, 45);
    inventory.AddInventroy("Machete", 2, true, 65);
    inventory.AddInventroy("Tomahawk", 0, true, 60);
    ASSERT_EQ(inventory.ListOfPlayerInventory.size(), 2u);
    EXPECT_EQ(inventory.ListOfPlayerInventory[0].getIndex(), 2);
    EXPECT_EQ(inventory.ListOfPlayerInventory[0].Damage, 65);
}

TEST(ItemsDocument, WindowsHoldTheirItemsInPageOrder) {
    // The window's name is its element's tag, and a window without items is still listed. The XML
    // comment in front of the first item must not be counted as an item.
    const auto windows = ItemsDocument::read(R"(<items><version>1</version><windows>
      <Melee><!-- knives -->
        <item><name>Knife</name><display>KnifeArt</display><purchase_price>500</purchase_price>
          <upgrade_prices><price>300</price><price>600</price></upgrade_prices>
          <damage><total>100</total><value>30</value><value>45</value><value>60</value></damage>
        </item>
        <item><name>Axe</name></item>
      </Melee>
      <Armor/>
    </windows></items>)");
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].name, "Melee");
    ASSERT_EQ(windows[0].items.size(), 2u);
    const auto& knife = windows[0].items[0];
    EXPECT_EQ(knife.Name, "Knife");
    EXPECT_EQ(knife.Display->name, "KnifeArt");
    EXPECT_EQ(knife.PurchasePrice, 500);
    EXPECT_EQ(knife.UpgradePrices, (std::vector<int>{300, 600}));
    // The total is kept apart from the values, so the list starts with 30 and not with 100.
    EXPECT_EQ(knife.Damage.Values, (std::vector<float>{30, 45, 60}));
    EXPECT_EQ(knife.Damage.totalValue, 100);
    EXPECT_EQ(windows[1].name, "Armor");
    // The price has to be a number. A word in its place raises the error instead of passing as 0.
    EXPECT_THROW(ItemsDocument::read("<items><v/><w><M><item><purchase_price>many"
                                     "</purchase_price></item></M></w></items>"),
                 ParseError);
}

}  // namespace
}  // namespace game
