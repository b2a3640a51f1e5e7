/*
 * Turns an XML text into item windows: read takes each element under the root's last child as a
 * window, readItem fills its items, and readStat reads their three ratings. Elements with other
 * names are ignored, and absent ones leave the field at its default.
 */
#include "menus/ItemsDocument.h"

#include "profile/XmlText.h"

namespace game {

namespace {

PlayerItems::Upgrades readStat(pugi::xml_node node) {
    PlayerItems::Upgrades stat;
    for (pugi::xml_node child : node.children()) {
        const std::string_view name = child.name();
        if (name == "total") stat.totalValue = xml::floatOf(child);
        // Values are appended in document order, while a repeated total replaces the one before.
        if (name == "value") stat.Values.push_back(xml::floatOf(child));
    }
    return stat;
}

PlayerItems::CombatWeapons readItem(pugi::xml_node node) {
    PlayerItems::CombatWeapons item;
    for (pugi::xml_node child : node.children()) {
        const std::string_view name = child.name();
        if (name == "name") item.Name = xml::innerText(child);
        if (name == "display") item.Display = engine::makeSprite(xml::innerText(child));
        if (name == "purchase_price") item.PurchasePrice = xml::intOf(child);
        if (name == "damage") item.Damage = readStat(child);
        if (name == "stability") item.Stability = readStat(child);
        if (name == "quality") item.Quality = readStat(child);
        if (name != "upgrade_prices") continue;
        for (pugi::xml_node price : child.children("price")) {
            item.UpgradePrices.push_back(xml::intOf(price));
        }
    }
    return item;
}

}  // namespace

std::vector<ItemWindow> ItemsDocument::read(std::string_view text) {
    const pugi::xml_document document = xml::parse(text);
    std::vector<ItemWindow> windows;
    for (pugi::xml_node window : xml::root(document).last_child().children()) {
        // Text between elements can be a node too, and without this test it would become a window.
        if (window.type() != pugi::node_element) continue;
        // The reference holds only until the next emplace_back, so the window is completed within
        // this pass.
        ItemWindow& read = windows.emplace_back();
        read.name = window.name();
        for (pugi::xml_node item : window.children("item")) read.items.push_back(readItem(item));
    }
    return windows;
}

}  // namespace game
