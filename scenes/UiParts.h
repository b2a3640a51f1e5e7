#pragma once

#include <functional>
#include <string>

#include "engine/ui/Vec2.h"

namespace engine {
class Image;
class Object;
class RectTransform;
class Runtime;
class Text;
}  // namespace engine

// The widgets the scene builders put together: positions are pixels from the parent's centre.
namespace scenes {

// A full-size child panel, shown or hidden.
engine::Object& panel(engine::Runtime& runtime, engine::Object& parent, std::string name,
                      bool shown);
engine::RectTransform& place(engine::Object& object, engine::Vec2 position, engine::Vec2 size);
// A centred one-line text, 600 by 40.
engine::Text& label(engine::Runtime& runtime, engine::Object& parent, std::string name,
                    engine::Vec2 position);
engine::Image& filledImage(engine::Runtime& runtime, engine::Object& parent, std::string name,
                           engine::Vec2 position, engine::Vec2 size, float fill);
// A full 300 by 24 fill bar.
engine::Image& bar(engine::Runtime& runtime, engine::Object& parent, std::string name,
                   engine::Vec2 position);
// A 220 by 70 button captioned with its name (the caption is its child "Label").
engine::Object& button(engine::Runtime& runtime, engine::Object& parent, std::string name,
                       engine::Vec2 position, std::function<void()> action);

}  // namespace scenes
