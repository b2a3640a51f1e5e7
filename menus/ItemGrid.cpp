/*
 * Lays items out in rows of equal cells, filled from the top left. The constructor sizes the
 * container for the full cell count, and place then positions items against that size. Callers use
 * build, which creates the items and the grid together.
 */
#include "menus/ItemGrid.h"

#include <algorithm>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace game {

ItemGrid::ItemGrid(engine::RectTransform& container, int columnCount, int cellCount,
                   engine::Vec2 itemSize)
    : columnCount_(std::max(columnCount, 1)) {
    // Offsets count in the canvas's units, the screen's rectangle in pixels.
    const float units = container.canvasUnits();
    // Dividing by the units turns pixels into canvas units: 600 pixels at 2 a unit are 300.
    const engine::Vec2 size = container.screenRect().size * (1 / units);
    cellWidth_ = size.x / static_cast<float>(columnCount_);
    // Keeps the item's proportions: a cell 100 wide for a 50 by 80 item is 160 high. A width of
    // zero would divide by zero, so the height is then taken as it is.
    cellHeight_ = itemSize.x > 0 ? cellWidth_ * itemSize.y / itemSize.x : itemSize.y;
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (std::max(cellCount, 0) + columnCount_ - 1) / columnCount_;
    const float height = cellHeight_ * static_cast<float>(rows);
    container.setOffsetMin({container.offsetMin().x, -height / 2});
    container.setOffsetMax({container.offsetMax().x, height / 2});
    // Measured again because the offsets above changed the height that place counts from.
    containerSize_ = container.screenRect().size * (1 / units);
}

void ItemGrid::place(engine::RectTransform& item, int index) const {
    const int column = index % columnCount_;
    // Counted from 1, since the lower edge lies a full cell below the row's top. Index 4 of 3
    // columns is column 1, row 2; with 100 by 160 cells in a 300 by 480 container its lower left
    // is (-50, -80).
    const int row = index / columnCount_ + 1;
    item.anchorMin = item.anchorMax = {0.5f, 0.5f};
    const engine::Vec2 lowerLeft{cellWidth_ * static_cast<float>(column) - containerSize_.x / 2,
                                 containerSize_.y / 2 - cellHeight_ * static_cast<float>(row)};
    item.setOffsetMin(lowerLeft);
    item.setOffsetMax(lowerLeft + engine::Vec2{cellWidth_, cellHeight_});
    item.transform().setLocalScale({1, 1, 1});
    auto position = item.transform().localPosition();
    position.z = 0;
    item.transform().setLocalPosition(position);
}

void ItemGrid::build(engine::Component& list, const engine::Template& itemTemplate, int columnCount,
                     int cellCount, const std::function<std::string(int)>& nameOf,
                     const std::function<void(engine::Object& item, int index)>& setUp) {
    engine::Runtime& runtime = list.runtime();
    auto* container = list.object().getComponent<engine::RectTransform>();
    if (!container || !itemTemplate) {
        runtime.log().warning(list.typeName() + ": no container layout or item template; no items");
        return;
    }
    std::optional<ItemGrid> grid;
    for (int index = 0; index < cellCount; ++index) {
        std::string name = nameOf(index);
        // The index still moves on, so an unnamed cell stays as a gap.
        if (name.empty()) continue;
        engine::Object& item = runtime.instantiate(itemTemplate, &list.object());
        item.setName(std::move(name));
        if (auto* layout = item.getComponent<engine::RectTransform>()) {
            // Made at the first item with a layout, whose size sets the cell's proportions, so the
            // container is resized once.
            if (!grid) grid.emplace(*container, columnCount, cellCount, layout->sizeDelta);
            grid->place(*layout, index);
        }
        setUp(item, index);
    }
}

}  // namespace game
