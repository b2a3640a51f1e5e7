#pragma once

#include <functional>
#include <string>

#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Vec2.h"

namespace game {

// The list layout of the daily tasks and the achievements: cells of the item template's shape,
// `columnCount` across the container's width, in reading order. The container is resized to
// the rows it holds, around its own anchor, so a scroll view can move it.
class ItemGrid {
public:
    // Sizes `container` for `cellCount` cells shaped like `itemSize` (the template's size).
    ItemGrid(engine::RectTransform& container, int columnCount, int cellCount,
             engine::Vec2 itemSize);

    // Puts `item` (a child of the container) into cell `index`, counted from 0.
    void place(engine::RectTransform& item, int index) const;

    // Builds a list's items under `list`'s object, which must carry the container's layout: for
    // each cell from 0 to cellCount - 1 that `nameOf` names (an empty name leaves the cell
    // empty), an instance of `itemTemplate` so named, placed in its cell, then handed to `setUp`.
    // The first instance's size gives the cells their shape.
    static void build(engine::Component& list, const engine::Template& itemTemplate,
                      int columnCount, int cellCount, const std::function<std::string(int)>& nameOf,
                      const std::function<void(engine::Object& item, int index)>& setUp);

    float cellWidth() const { return cellWidth_; }
    float cellHeight() const { return cellHeight_; }

private:
    int columnCount_;
    float cellWidth_;
    float cellHeight_;
    engine::Vec2 containerSize_;
};

}  // namespace game
