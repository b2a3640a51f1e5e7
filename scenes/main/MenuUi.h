#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Vec2.h"

// The small builder the menu scenes are made with. Every widget is placed by the centre of its
// box relative to its parent's centre, on the canvas's 16:9 reference resolution, so the page
// code reads like the layout it describes.
namespace scenes::ui {

inline constexpr engine::Vec2 kReference{1280, 720};
inline constexpr int kFontSize = 24;
inline constexpr int kSmallFont = 18;
// A page is 640 units high under the header. Its lowest row of buttons in the middle stands
// above the strip the bottom ad banner takes there (320 by 50), so no banner covers a button;
// the corners (Back) keep the foot.
inline constexpr float kFootRow = -240;

// A burst of `color` bits flying out from `position` while it plays (cash, gold, a level up),
// over the menu whether or not the game is paused.
engine::ParticleSystem& burst(engine::Object& parent, std::string name, engine::Vec2 position,
                              engine::Color color);
// An empty widget `size` wide and high at `position`.
engine::Object& box(engine::Object& parent, std::string name, engine::Vec2 position,
                    engine::Vec2 size);
// A widget that covers its parent, less the given margins (left/bottom, right/top).
engine::Object& cover(engine::Object& parent, std::string name, engine::Vec2 offsetMin = {},
                      engine::Vec2 offsetMax = {});
engine::Text& label(engine::Object& parent, std::string name, engine::Vec2 position,
                    engine::Vec2 size, std::string text = {}, int fontSize = kFontSize);
engine::Image& image(engine::Object& parent, std::string name, engine::Vec2 position,
                     engine::Vec2 size);
// A slot for a sprite's picture (a gun, a season, a currency): untinted, so the picture shows
// its own colours. `keepAspect`: the picture keeps its proportions inside the slot.
engine::Image& picture(engine::Object& parent, std::string name, engine::Vec2 position,
                       engine::Vec2 size, bool keepAspect = false);
// A filled image, with its fill amount.
engine::Image& bar(engine::Object& parent, std::string name, engine::Vec2 position,
                   engine::Vec2 size, float fill = 1);
// A push button with its caption in a child "Label" that covers it.
engine::Object& button(engine::Object& parent, std::string name, engine::Vec2 position,
                       engine::Vec2 size, std::string caption, std::function<void()> action,
                       int fontSize = kFontSize);
// A switch with its caption to the right, inside the same box.
engine::Toggle& toggle(engine::Object& parent, std::string name, engine::Vec2 position,
                       engine::Vec2 size, std::string caption);
engine::Slider& slider(engine::Object& parent, std::string name, engine::Vec2 position,
                       engine::Vec2 size);

// An action that calls `operation` on `target` while the target exists.
template <class T, class R, class... A>
std::function<void()> call(T& target, R (T::*operation)(A...), std::decay_t<A>... args) {
    return [ref = engine::Ref<T>(target), operation, args...] {
        if (ref) (ref.get()->*operation)(args...);
    };
}

// Whether `text` fits its widget's box at its font size, its words wrapping at the box's width:
// a glyph is about 0.55 of the font size wide, a line 1.25 of it high. The window client draws
// with a font of these proportions and wraps words the same way.
bool textFits(const engine::Text& text, engine::Vec2 boxSize);

}  // namespace scenes::ui
