/*
 * Walks the object trees of the canvases and reports widgets with their rectangle and clip.
 * walkUi() picks and sorts the canvases, walk() goes down one tree, visiting a parent before its
 * children, and uiContains() tests a point against a reported placement. Layout and scrolling
 * travel separately: rectangles are passed down unshifted, with the sum of the horizontal scroll
 * shifts beside them.
 */
#include "client/UiTree.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"

namespace client {

namespace {

using Visit = std::function<void(const engine::Object&, const UiPlacement&)>;

// An empty `a` means no limit so far. Rectangles that do not meet give a size of 0, not a negative
// one: x from 0 to 100 with 150 to 200 gives a width of 0 at 150.
std::optional<engine::Rect> intersect(std::optional<engine::Rect> a, engine::Rect b) {
    if (!a) return b;
    const engine::Vec2 low{std::max(a->min.x, b.min.x), std::max(a->min.y, b.min.y)};
    const engine::Vec2 high{std::min(a->max().x, b.max().x), std::min(a->max().y, b.max().y)};
    return engine::Rect{low, {std::max(0.0f, high.x - low.x), std::max(0.0f, high.y - low.y)}};
}

// `parent`: the parent's rectangle before any scroll shift; `units`: the canvas's scale factor.
void walk(const engine::Object& object, engine::Rect parent, float units, float shift,
          std::optional<engine::Rect> clip, bool isRoot, const Visit& visit) {
    if (!object.activeInHierarchy() || object.destroyed()) return;
    if (!isRoot && object.getComponent<engine::Canvas>()) return;  // drawn on its own
    const auto* layout = object.getComponent<engine::RectTransform>();
    if (!layout) return;
    const engine::Rect own = isRoot ? layout->screenRect() : layout->rectIn(parent, units);
    engine::Rect rect = own;
    rect.min.x += shift;
    visit(object, {rect, clip});
    const auto* snap = object.getComponent<engine::ScrollSnap>();
    if (!snap) {
        // Children get `own`, not `rect`: they add the shift themselves and would otherwise be
        // moved twice.
        for (const engine::Transform* child : object.transform().children()) {
            walk(child->object(), own, units, shift, clip, false, visit);
        }
        return;
    }
    // The view itself is drawn under the clip above it; its pages are also held to its own
    // rectangle, so nested views narrow the clip step by step.
    const std::optional<engine::Rect> view = intersect(clip, rect);
    const engine::Transform* pages = &object.transform();
    engine::Rect pagesRect = own;
    // Pages are the children of a content object when the view holds one, else its own.
    const auto count = static_cast<std::size_t>(snap->pageCount());
    if (pages->childCount() != count && pages->childCount() == 1 &&
        pages->child(0).childCount() == count) {
        const engine::Object& content = pages->child(0).object();
        if (!content.activeInHierarchy()) return;
        if (const auto* contentLayout = content.getComponent<engine::RectTransform>()) {
            pagesRect = contentLayout->rectIn(own, units);
            engine::Rect contentRect = pagesRect;
            contentRect.min.x += shift;
            visit(content, {contentRect, view});
        }
        pages = &content.transform();
    }
    int page = 0;
    for (const engine::Transform* child : pages->children()) {
        // In a view 300 wide at position 1.5, pages 0, 1 and 2 move by -450, -150 and 150. The
        // index counts inactive pages too, so they keep their slot.
        const float offset = (static_cast<float>(page++) - snap->scrollPosition()) * rect.size.x;
        walk(child->object(), pagesRect, units, shift + offset, view, false, visit);
    }
}

}  // namespace

void walkUi(engine::Runtime& runtime, const Visit& visit) {
    std::vector<engine::Canvas*> canvases;
    for (engine::Canvas* canvas : runtime.findObjectsOfType<engine::Canvas>()) {
        if (canvas->enabled() && canvas->renderMode != engine::CanvasRenderMode::WorldSpace) {
            canvases.push_back(canvas);
        }
    }
    // Stable, so canvases of equal sorting order stay in the order they were found.
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto* a, const auto* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const engine::Canvas* canvas : canvases) {
        const float units = engine::CanvasScaler::factorFor(canvas->object());
        walk(canvas->object(), {}, units, 0, std::nullopt, true, visit);
    }
}

// A page scrolled out of its view still has a rectangle there, so the clip must be asked as well.
bool uiContains(const UiPlacement& placement, engine::Vec2 point) {
    if (!placement.rect.contains(point)) return false;
    return !placement.clip || placement.clip->contains(point);
}

}  // namespace client
