#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "menus/PlayerItems.h"

namespace game {

// The item page's contents: the data document "CustomData/Items", whose root's last child holds
// one element per window (named by the element), each holding its items in page order.
struct ItemWindow {
    std::string name;
    std::vector<PlayerItems::CombatWeapons> items;
};

class ItemsDocument {
public:
    static constexpr std::string_view kResource = "CustomData/Items";

    // Throws ParseError for a text that is not a document or a number that does not parse.
    static std::vector<ItemWindow> read(std::string_view text);
};

}  // namespace game
