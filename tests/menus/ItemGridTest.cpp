#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "menus/ItemGrid.h"

namespace game {
namespace {

// Three 200 x 50 items in two columns across a 600-wide container: cells of 300 x 75 in two
// rows, the container 150 high around its anchor.
TEST(ItemGrid, FillsRowsLeftToRightAndSizesTheContainerToThem) {
    engine::Runtime runtime;
    engine::Object& list = runtime.createObject("List");
    auto& container = list.addComponent<engine::RectTransform>();
    container.sizeDelta = {600, 400};
    const ItemGrid grid(container, 2, 3, {200, 50});
    EXPECT_EQ(container.offsetMin(), (engine::Vec2{-300, -75}));
    EXPECT_EQ(container.offsetMax(), (engine::Vec2{300, 75}));
    const engine::Vec2 lowerLeft[] = {{-300, 0}, {0, 0}, {-300, -75}};
    for (int i = 0; i < 3; ++i) {
        auto& item = runtime.createObject("Item", &list).addComponent<engine::RectTransform>();
        grid.place(item, i);
        EXPECT_EQ(item.offsetMin(), lowerLeft[i]) << i;
        EXPECT_EQ(item.offsetMax(), (lowerLeft[i] + engine::Vec2{300, 75})) << i;
    }
}

}  // namespace
}  // namespace game
