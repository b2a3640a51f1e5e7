/*
 * Creates the menu widgets and estimates whether a text fits its box. Each widget starts as an
 * object with a rect transform, either of fixed size or stretched over its parent, and the other
 * builders add and set up components on top of that. They return a reference to the part a caller
 * is likely to change, so it can be stored or adjusted further. The fitting check is separate: it
 * works by arithmetic on glyph counts and changes no widget.
 */
#include "scenes/main/MenuUi.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"

namespace scenes::ui {

namespace {

constexpr float kGlyphWidth = 0.55f;
constexpr float kLineHeight = 1.25f;
constexpr float kTogglePart = 0.2f;  // share of a toggle's box taken by the switch

}  // namespace

// The base of every fixed-size widget here: the object is created by the parent's own runtime and
// its anchors keep their defaults.
engine::Object& box(engine::Object& parent, std::string name, engine::Vec2 position,
                    engine::Vec2 size) {
    engine::Object& object = parent.runtime().createObject(std::move(name), &parent);
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

engine::ParticleSystem& burst(engine::Object& parent, std::string name, engine::Vec2 position,
                              engine::Color color) {
    // The box has zero size, so the effect marks a point and takes up no area in the layout.
    auto& effect =
        box(parent, std::move(name), position, {}).addComponent<engine::ParticleSystem>();
    // On a widget the burst is laid out in the reference's pixels.
    effect.duration = 1;
    effect.burstCount = 18;
    effect.startSpeed = 240;
    effect.startSize = 12;
    effect.gravity = 480;
    effect.startColor = color;
    effect.additive = false;
    effect.useUnscaledTime = true;
    return effect;
}

engine::Object& cover(engine::Object& parent, std::string name, engine::Vec2 offsetMin,
                      engine::Vec2 offsetMax) {
    engine::Object& object = parent.runtime().createObject(std::move(name), &parent);
    // Margins are signed offsets from the parent's corners, so room at the right or top is
    // negative: {0, -80} as offsetMax leaves the top 80 units free.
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
    auto& picture = box(parent, std::move(name), position, size).addComponent<engine::Image>();
    picture.setColor(engine::palette::kPanel);
    return picture;
}

engine::Image& picture(engine::Object& parent, std::string name, engine::Vec2 position,
                       engine::Vec2 size, bool keepAspect) {
    auto& shown = box(parent, std::move(name), position, size).addComponent<engine::Image>();
    shown.preserveAspect = keepAspect;
    return shown;
}

engine::Image& bar(engine::Object& parent, std::string name, engine::Vec2 position,
                   engine::Vec2 size, float fill) {
    engine::Image& filled = image(parent, std::move(name), position, size);
    filled.type = engine::ImageType::Filled;
    // Replaces the panel colour that image() has just set.
    filled.setColor(engine::palette::kFill);
    filled.setFillAmount(fill);
    return filled;
}

engine::Object& button(engine::Object& parent, std::string name, engine::Vec2 position,
                       engine::Vec2 size, std::string caption, std::function<void()> action,
                       int fontSize) {
    engine::Object& object = box(parent, std::move(name), position, size);
    object.addComponent<engine::Image>().setColor(engine::palette::kButton);
    object.addComponent<engine::Button>().onClick().addListener(std::move(action));
    auto& text = cover(object, "Label").addComponent<engine::Text>();
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.fontSize = fontSize;
    // The label covers the whole button, so it must not catch the pointer itself; presses are
    // meant for the button's own image beneath it.
    text.raycastTarget = false;
    text.setText(std::move(caption));
    return object;
}

engine::Toggle& toggle(engine::Object& parent, std::string name, engine::Vec2 position,
                       engine::Vec2 size, std::string caption) {
    engine::Object& object = box(parent, std::move(name), position, size);
    auto& toggle = object.addComponent<engine::Toggle>();
    // For a box 200 wide the switch is 40 wide, centred at -80, and spans -100 to -60; the label
    // is 160 wide, centred at 20, and spans -60 to 100. The two always fill the box exactly.
    const float switchWidth = size.x * kTogglePart;
    // The switch reads as a box while off; the window draws the check on it while on.
    image(object, "Switch", {-size.x / 2 + switchWidth / 2, 0}, {switchWidth, size.y})
        .setColor(engine::palette::kButton);
    label(object, "Label", {switchWidth / 2, 0}, {size.x - switchWidth, size.y},
          std::move(caption));
    return toggle;
}

engine::Slider& slider(engine::Object& parent, std::string name, engine::Vec2 position,
                       engine::Vec2 size) {
    engine::Object& object = box(parent, std::move(name), position, size);
    object.addComponent<engine::Image>().setColor(engine::palette::kButton);
    return object.addComponent<engine::Slider>();
}

namespace {

// Glyphs of `word`, not counting UTF-8 continuation bytes.
std::size_t glyphs(std::string_view word) {
    std::size_t count = 0;
    // Continuation bytes have the form 10xxxxxx, so a two-byte letter such as C3 A9 counts once,
    // for its first byte.
    for (char c : word) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Lines `paragraph` takes when its words wrap at `perLine` glyphs; 0 when one word is longer.
std::size_t wrappedLines(std::string_view paragraph, std::size_t perLine) {
    // Starting at one makes an empty paragraph take a line, so blank lines count towards the
    // height.
    std::size_t lines = 1;
    std::size_t used = 0;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::size_t word = glyphs(paragraph.substr(start, end - start));
        // No real result is 0, because the count starts at one, so the caller can read 0 as "does
        // not fit".
        if (word > perLine) return 0;
        // The 1 is the space before the word. With 8 glyphs a line, "Buy more gold" puts "Buy
        // more" on the first line (3 + 1 + 4 = 8), then "gold" would make 13 and starts the second
        // with used = 4.
        if (used > 0 && used + 1 + word > perLine) {
            ++lines;
            used = word;
        } else {
            used += (used > 0 ? 1 : 0) + word;
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace

bool textFits(const engine::Text& text, engine::Vec2 boxSize) {
    const auto size = static_cast<float>(text.fontSize);
    // Rounded down, as part of a glyph is no use: at size 24 a glyph is 13.2 wide, so a box 300
    // wide holds 22. The font size must be above zero.
    const auto perLine = static_cast<std::size_t>(boxSize.x / (size * kGlyphWidth));
    std::size_t lines = 0;
    std::string_view rest = text.text();
    for (;;) {
        // Each line break starts a new paragraph that wraps on its own; a break at the very end
        // adds one empty line.
        const std::size_t end = rest.find('\n');
        const std::size_t taken = wrappedLines(rest.substr(0, end), perLine);
        if (taken == 0) return false;
        lines += taken;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    // At size 24 a line is 30 high, so a box 70 high takes two lines (60) but not three (90).
    return static_cast<float>(lines) * size * kLineHeight <= boxSize.y;
}

}  // namespace scenes::ui
