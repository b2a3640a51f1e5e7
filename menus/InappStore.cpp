/*
 * Fills the pack page from an XML document and switches between its groups. The page opens on one
 * group at once, while the document is read after a delay; readingData then hands each known list
 * to readList, which stores the packs and writes their values into the labels by position. Packs
 * and labels share nothing but that index, so their order in the document must match the page.
 */
#include "menus/InappStore.h"

#include "engine/core/Runtime.h"
#include "menus/GameController.h"
#include "menus/MenuSound.h"
#include "profile/ReadOrReport.h"
#include "profile/XmlText.h"

namespace game {

namespace {

constexpr double kReadDelaySeconds = 3;

// Reads one pack list into `packs` and the value labels; how many labels it could not fill.
int readList(pugi::xml_node list, int& total, std::vector<InappStore::pack>& packs,
             std::vector<InappStore::pack_UI>& labels) {
    total = static_cast<int>(std::distance(list.begin(), list.end()));
    // Replaces the old entries with empty ones, so reading again does not append duplicates and
    // packs[i] exists for each node below.
    packs.assign(static_cast<std::size_t>(total), {});
    int missing = 0;
    std::size_t i = 0;
    for (pugi::xml_node node : list.children()) {
        InappStore::pack& entry = packs[i];
        for (pugi::xml_node field : node.children()) {
            const std::string_view name = field.name();
            if (name == "id") entry._id = xml::innerText(field);
            if (name != "value") continue;
            entry._value = xml::innerText(field);
            // With six packs that each have one value and four labels, the first four are shown
            // and 2 is returned. An unset label within the list is passed over without being
            // counted.
            if (i < labels.size()) {
                if (labels[i].UI_value) labels[i].UI_value->setText(entry._value);
            } else {
                ++missing;
            }
        }
        // Advances even when a pack has no value, which keeps later packs beside their own labels.
        ++i;
    }
    return missing;
}

}  // namespace

void InappStore::start() {
    // The method is found by this string, so it must match the entry in methods().
    invoke("GetDataForItems", kReadDelaySeconds);
    showPack("CashPacks");
}

void InappStore::showPack(const std::string& name) {
    for (const auto& group : packs) {
        // A name that fits no group hides them all.
        if (group) group->setActive(group->name() == name);
    }
}

void InappStore::GetDataForItems() {
    readDocument(runtime(), kDocument, [this](const std::string& text) { readingData(text); });
}

void InappStore::readingData(std::string_view file) {
    const pugi::xml_document document = xml::parse(file);
    // The lists are expected inside the last child of the root; earlier children are ignored.
    const pugi::xml_node container = xml::root(document).last_child();
    total_packs = static_cast<int>(std::distance(container.begin(), container.end()));
    // An empty container leaves packs and labels from an earlier reading as they were.
    if (total_packs == 0) return;
    // A list with another name matches none of the tests and is skipped without a warning.
    for (pugi::xml_node list : container.children()) {
        const std::string_view name = list.name();
        int missing = 0;
        if (name == "cash_packs") missing = readList(list, total_cash_packs, cash, CashUI);
        if (name == "gold_packs") missing = readList(list, total_gold_packs, gold, GoldUI);
        if (name == "offer_packs") missing = readList(list, total_offer_packs, offer, OfferUI);
        if (name == "featured_packs") {
            missing = readList(list, total_featured_packs, featured, FeaturedUI);
        }
        if (missing > 0) {
            runtime().log().warning("InappStore: " + std::string(name) + " has " +
                                    std::to_string(missing) +
                                    " more packs than the page has labels; those are not shown");
        }
    }
}

void InappStore::sounds() {
    playEffectSound(*this, clicksound);
}

void InappStore::BuyPack() {
    if (auto* menu = runtime().findObjectOfType<GameController>()) {
        menu->ShowPopUp("NotAvailable", "Store", "Purchases are not available in this build.", "OK",
                        "ok");
    }
}

const engine::Methods& InappStore::methods() const {
    static const engine::Methods table{
        engine::method("showPack", &InappStore::showPack),
        engine::method("GetDataForItems", &InappStore::GetDataForItems),
        engine::method("sounds", &InappStore::sounds),
        engine::method("BuyPack", &InappStore::BuyPack),
    };
    return table;
}

}  // namespace game
