/*
 * Feeds pack documents to the store page and checks which labels they fill. A hand-built page
 * supplies the groups and labels, and a document reaches it either directly through readingData or
 * from the shipped data after a delay. Parsed packs are kept in the store's lists as well as
 * shown, so the tests compare both. The labels start as "-", which makes an untouched one
 * recognisable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "menus/InappStore.h"
#include "profile/UpdateSettings.h"
#include "support/TempFolder.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

// A pack page with `slots` value labels per group and the groups "CashPacks" and "GoldPacks".
struct PackPage {
    // The persistent folder is redirected before the page exists, so files from other runs cannot
    // influence what the store reads. The constructor's own calls to store() add the component.
    explicit PackPage(std::size_t slots = 3) {
        runtime.state<UpdateSettings>().persistentFolder = noCopies.path();
        engine::Runtime::Construction building(runtime);
        engine::Object& page = runtime.createObject("GameStore");
        for (const char* name : {"CashPacks", "GoldPacks"}) {
            store().packs.push_back(&runtime.createObject(name, &page));
        }
        for (auto* labels : {&store().CashUI, &store().GoldUI, &store().OfferUI}) {
            for (std::size_t i = 0; i < slots; ++i) {
                auto& text = runtime.createObject("Value", &page).addComponent<engine::Text>();
                text.setText("-");
                labels->push_back({&text, nullptr});
            }
        }
    }
    // The first call adds the component and later calls return the same one. The page has to exist
    // and be active by then, since the lookup passes over hidden objects.
    InappStore& store() {
        engine::Object* page = runtime.find("GameStore");
        if (auto* found = page->getComponent<InappStore>()) return *found;
        return page->addComponent<InappStore>();
    }
    static std::vector<std::string> values(const std::vector<InappStore::pack_UI>& labels) {
        std::vector<std::string> shown;
        for (const auto& label : labels) shown.push_back(label.UI_value->text());
        return shown;
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) runtime.step(kFrame);
    }

    static engine::RuntimeOptions shippedData() {
        engine::RuntimeOptions options;
        options.dataDir = DUNMERE_DATA_DIR;
        return options;
    }

    // Declared before the runtime and therefore destroyed after it, so the folder outlasts
    // whatever may still use it.
    support::TempFolder noCopies;
    engine::Runtime runtime{shippedData()};
};

// Covers a full group, a group whose second pack lacks a value, and a group the page has no labels
// for.
constexpr const char* kDocument = R"(<inapp><version>2</version><packs>
  <cash_packs>
    <pack><id>c1</id><value>500</value></pack>
    <pack><id>c2</id><value>1200</value></pack>
    <pack><id>c3</id><value>3000</value></pack>
  </cash_packs>
  <gold_packs>
    <pack><id>g1</id><value>50</value></pack>
    <pack><id>g2</id></pack>
  </gold_packs>
  <mystery_packs><pack><value>1</value></pack></mystery_packs>
</packs></inapp>)";

TEST(InappStore, ThePacksFillTheirLabelsInDocumentOrder) {
    PackPage page;
    page.store().readingData(kDocument);
    InappStore& store = page.store();
    // Counts the three groups, the unknown one included, and not the six packs inside them.
    EXPECT_EQ(store.total_packs, 3);
    EXPECT_EQ(store.total_cash_packs, 3);
    EXPECT_EQ(store.total_gold_packs, 2);
    EXPECT_EQ(PackPage::values(store.CashUI), (std::vector<std::string>{"500", "1200", "3000"}));
    // The pack without a value keeps its label's text and an empty value.
    EXPECT_EQ(PackPage::values(store.GoldUI), (std::vector<std::string>{"50", "-", "-"}));
    EXPECT_EQ(store.gold[1]._id, "g2");
    EXPECT_EQ(store.gold[1]._value, "");
    // The pack of the unknown group must not spill into the offer labels.
    EXPECT_EQ(PackPage::values(store.OfferUI), (std::vector<std::string>{"-", "-", "-"}));
}

// Three cash packs meet two labels. The labels take the first two, the list still holds all three,
// and the warning names the difference, 3 - 2 = 1.
TEST(InappStore, MorePacksThanLabelsFillWhatFitsAndWarn) {
    PackPage page(2);
    page.store().readingData(kDocument);
    EXPECT_EQ(PackPage::values(page.store().CashUI), (std::vector<std::string>{"500", "1200"}));
    EXPECT_EQ(page.store().cash.size(), 3u);
    EXPECT_EQ(page.store().cash[2]._value, "3000");
    EXPECT_TRUE(page.runtime.log().contains(engine::LogLevel::Warning,
                                            "cash_packs has 1 more packs than the page"));
}

TEST(InappStore, TheCashGroupShowsFirstAndTheLabelsFillThreeSecondsLater) {
    PackPage page(4);
    page.run(0.1);
    EXPECT_TRUE(page.runtime.find("GameStore/CashPacks"));
    EXPECT_FALSE(page.runtime.find("GameStore/GoldPacks"));
    // After 0.1 seconds the groups are already switched, but the delay of three seconds has not
    // passed, so the label still has its starting text.
    EXPECT_EQ(page.store().CashUI[0].UI_value->text(), "-");
    page.run(3);
    EXPECT_EQ(page.store().CashUI[0].UI_value->text(), "5000");  // the shipped document
    page.store().showPack("GoldPacks");
    EXPECT_FALSE(page.runtime.find("GameStore/CashPacks"));
    EXPECT_TRUE(page.runtime.find("GameStore/GoldPacks"));
}

}  // namespace
}  // namespace game
