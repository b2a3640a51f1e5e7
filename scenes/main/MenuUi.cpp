#include "scenes/main/MenuUi.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace scenes::ui {

namespace {

constexpr float kGlyphWidth = 0.55f;
constexpr float kLineHeight = 1.25f;
constexpr float kTogglePart = 0.2f;  // share of a toggle's box taken by the switch

}  // namespace

engine::Object& box(engine::Object& parent, std::string name, engine::Vec2 position,
                    engine::Vec2 size) {
    engine::Object& object = parent.runtime().createObject(std::move(name), &parent);
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

engine::Object& cover(engine::Object& parent, std::string name, engine::Vec2 offsetMin,
                      engine::Vec2 offsetMax) {
    engine::Object& object = parent.runtime().createObject(std::move(name), &parent);
    object.addComponent<engine::RectTransform>().stretch(offsetMin, offsetMax);
    return object;
}

engine::Text& label(engine::Object& parent, std::string name, engine::Vec2 position,
                    engine::Vec2 size, std::string text, int fontSize) {
    auto& label = box(parent, std::move(name), position, size).addComponent<engine::Text>();
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.fontSize = fontSize;
    label.setText(std::move(text));
    return label;
}

engine::Image& image(engine::Object& parent, std::string name, engine::Vec2 position,
                     engine::Vec2 size) {
    return box(parent, std::move(name), position, size).addComponent<engine::Image>();
}

engine::Image& bar(engine::Object& parent, std::string name, engine::Vec2 position,
                   engine::Vec2 size, float fill) {
    engine::Image& filled = image(parent, std::move(name), position, size);
    filled.type = engine::ImageType::Filled;
    filled.setFillAmount(fill);
    return filled;
}

engine::Object& button(engine::Object& parent, std::string name, engine::Vec2 position,
                       engine::Vec2 size, std::string caption, std::function<void()> action,
                       int fontSize) {
    engine::Object& object = box(parent, std::move(name), position, size);
    object.addComponent<engine::Image>();
    object.addComponent<engine::Button>().onClick().addListener(std::move(action));
    auto& text = cover(object, "Label").addComponent<engine::Text>();
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.fontSize = fontSize;
    text.raycastTarget = false;
    text.setText(std::move(caption));
    return object;
}

engine::Toggle& toggle(engine::Object& parent, std::string name, engine::Vec2 position,
                       engine::Vec2 size, std::string caption) {
    engine::Object& object = box(parent, std::move(name), position, size);
    auto& toggle = object.addComponent<engine::Toggle>();
    const float switchWidth = size.x * kTogglePart;
    image(object, "Switch", {-size.x / 2 + switchWidth / 2, 0}, {switchWidth, size.y});
    label(object, "Label", {switchWidth / 2, 0}, {size.x - switchWidth, size.y},
          std::move(caption));
    return toggle;
}

engine::Slider& slider(engine::Object& parent, std::string name, engine::Vec2 position,
                       engine::Vec2 size) {
    engine::Object& object = box(parent, std::move(name), position, size);
    object.addComponent<engine::Image>();
    return object.addComponent<engine::Slider>();
}

bool textFits(const engine::Text& text, engine::Vec2 boxSize) {
    std::size_t lines = 1;
    std::size_t longest = 0;
    std::size_t current = 0;
    for (char c : text.text()) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // Continuation bytes of UTF-8 do not start a glyph.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++current;
        longest = std::max(longest, current);
    }
    const auto size = static_cast<float>(text.fontSize);
    return static_cast<float>(longest) * size * kGlyphWidth <= boxSize.x &&
           static_cast<float>(lines) * size * kLineHeight <= boxSize.y;
}

}  // namespace scenes::ui
