#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerLeft, LowerCenter };

// A text label.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize = 14;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Long lines break at spaces to fit the rectangle's width; otherwise they run past it.
    bool wrap = true;
    // Shrinks the font (not below minSize) until the text fits its rectangle.
    bool bestFit = false;
    int minSize = 10;

private:
    std::string text_;
};

}  // namespace engine
