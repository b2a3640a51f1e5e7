/*
 * Small helpers that each create a child object, give it a rect and the components of one kind of
 * widget, and return a reference so that the caller can adjust it further. Labels, images and
 * buttons get their rect from place, while panel stretches its own over the parent. bar is
 * filledImage with a fixed size, and button puts a label inside itself.
 */
#include "scenes/UiParts.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scenes {

engine::Object& panel(engine::Runtime& runtime, engine::Object& parent, std::string name,
                      bool shown) {
    engine::Object& object = runtime.createObject(std::move(name), &parent);
    object.addComponent<engine::RectTransform>().stretch();
    object.setActive(shown);
    return object;
}

// Adds the RectTransform itself, so it is meant for an object that has none yet; the objects panel
// returns already have theirs.
engine::RectTransform& place(engine::Object& object, engine::Vec2 position, engine::Vec2 size) {
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

engine::Text& label(engine::Runtime& runtime, engine::Object& parent, std::string name,
                    engine::Vec2 position) {
    engine::Object& object = runtime.createObject(std::move(name), &parent);
    place(object, position, {600, 40});
    auto& text = object.addComponent<engine::Text>();
    text.alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

// The type is set to Filled so that `fill` has an effect; bar passes 1 to start full.
engine::Image& filledImage(engine::Runtime& runtime, engine::Object& parent, std::string name,
                           engine::Vec2 position, engine::Vec2 size, float fill) {
    engine::Object& object = runtime.createObject(std::move(name), &parent);
    place(object, position, size);
    auto& image = object.addComponent<engine::Image>();
    image.type = engine::ImageType::Filled;
    image.setFillAmount(fill);
    return image;
}

engine::Image& bar(engine::Runtime& runtime, engine::Object& parent, std::string name,
                   engine::Vec2 position) {
    return filledImage(runtime, parent, std::move(name), position, {300, 24}, 1);
}

engine::Object& button(engine::Runtime& runtime, engine::Object& parent, std::string name,
                       engine::Vec2 position, std::function<void()> action) {
    // The name is copied here, not moved, because it is needed again below as the caption.
    engine::Object& object = runtime.createObject(name, &parent);
    place(object, position, {220, 70});
    object.addComponent<engine::Image>();
    object.addComponent<engine::Button>().onClick().addListener(std::move(action));
    // The empty position centres the caption on the button. Its box keeps the label size of 600 by
    // 40, wider than the 220 of the button.
    label(runtime, object, "Label", {}).setText(std::move(name));
    return object;
}

}  // namespace scenes
