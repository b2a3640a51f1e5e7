/*
 * Turns pointer presses, moves and releases into widget actions. `press` finds the selectable
 * under the point and stores it under the pointer's id; `move` and `release` act only on what was
 * stored there. `press` and `move` both feed `drag`, which affects sliders alone, while `release`
 * repeats the hit test before it clicks.
 */
#include "client/UiPointer.h"

#include <algorithm>

#include "client/UiTree.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace client {

engine::Selectable* UiPointer::selectableAt(engine::Runtime& runtime, engine::Vec2 point) {
    const engine::Object* top = nullptr;
    walkUi(runtime, [&](const engine::Object& object, const UiPlacement& placement) {
        const auto* graphic = object.getComponent<engine::Graphic>();
        if (!graphic || !graphic->enabled() || !graphic->raycastTarget) return;
        if (!engine::CanvasGroup::allowsRaycasts(object)) return;
        // Each later hit replaces the earlier one, so the last object walked counts as topmost.
        if (uiContains(placement, point)) top = &object;
    });
    if (!top) return nullptr;
    // The hit may be a child, such as a label inside a button, so the search goes up through its
    // parents. A top graphic with no selectable above it blocks whatever lies beneath.
    engine::Selectable* selectable = top->getComponentInParent<engine::Selectable>();
    return selectable && selectable->isInteractable() ? selectable : nullptr;
}

bool UiPointer::press(engine::Runtime& runtime, std::int64_t pointer, engine::Vec2 point) {
    engine::Selectable* target = selectableAt(runtime, point);
    if (!target) {
        // A press on nothing clears any hold left over for this pointer.
        held_.erase(pointer);
        return false;
    }
    held_[pointer] = engine::Ref<engine::Selectable>(*target);
    // Makes a slider jump to the pressed point without waiting for a move.
    drag(*target, point);
    return true;
}

void UiPointer::move(engine::Runtime&, std::int64_t pointer, engine::Vec2 point) {
    const auto found = held_.find(pointer);
    if (found != held_.end() && found->second) drag(*found->second, point);
}

void UiPointer::release(engine::Runtime& runtime, std::int64_t pointer, engine::Vec2 point) {
    const auto found = held_.find(pointer);
    if (found == held_.end()) return;
    const engine::Ref<engine::Selectable> target = found->second;
    // Erased before the click, so code run by the click already finds this pointer released.
    held_.erase(found);
    // The repeated hit test also rejects a widget that stopped being interactable while held.
    if (!target || selectableAt(runtime, point) != target.get()) return;
    if (auto* button = dynamic_cast<engine::Button*>(target.get()))
        button->click();
    else if (auto* toggle = dynamic_cast<engine::Toggle*>(target.get()))
        toggle->click();
}

const engine::Object* UiPointer::pressed() const {
    // The map has no fixed order, so with several widgets held any of them may be returned.
    for (const auto& [pointer, target] : held_) {
        if (target) return &target->object();
    }
    return nullptr;
}

void UiPointer::drag(engine::Selectable& selectable, engine::Vec2 point) const {
    auto* slider = dynamic_cast<engine::Slider*>(&selectable);
    const auto* layout = slider ? slider->object().getComponent<engine::RectTransform>() : nullptr;
    if (!layout) return;
    const engine::Rect rect = layout->screenRect();
    if (rect.size.x <= 0) return;
    // With the left edge at 100 and a width of 200, x = 150 gives 0.25. The clamp holds the slider
    // at its end when the pointer runs past it.
    slider->setNormalizedValue(std::clamp((point.x - rect.min.x) / rect.size.x, 0.0f, 1.0f));
}

}  // namespace client
