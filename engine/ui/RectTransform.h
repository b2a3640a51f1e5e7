#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Vec2.h"

namespace engine {

// Layout of a widget inside its parent's rectangle. Anchors are fractions of the parent's
// rectangle; the offsets say where the widget's lower-left and upper-right corners sit from
// their anchors, in pixels. anchoredPosition and sizeDelta are the same offsets seen from the
// pivot: changing one view changes the other. Offsets are in the units of the canvas's scaler
// (pixels when it has none).
class RectTransform : public Component {
public:
    Vec2 anchorMin = {0.5f, 0.5f};
    Vec2 anchorMax = {0.5f, 0.5f};
    Vec2 pivot = {0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta = {100, 100};

    Vec2 offsetMin() const { return anchoredPosition - scale(sizeDelta, pivot); }
    Vec2 offsetMax() const { return anchoredPosition + scale(sizeDelta, Vec2{1, 1} - pivot); }
    // Move one corner, keeping the other where it is.
    void setOffsetMin(Vec2 offset);
    void setOffsetMax(Vec2 offset);
    // Stretches the widget over its parent with the given corner offsets.
    void stretch(Vec2 offsetMinimum = {}, Vec2 offsetMaximum = {});

    // Where the widget sits on the screen, inside its parent's rectangle (the whole screen
    // when the parent has none). A screen-space canvas always covers the whole screen.
    Rect screenRect() const;
    // The same placement inside a known parent rectangle with the canvas's scale factor, for
    // walks down a widget tree that know both already.
    Rect rectIn(Rect parent, float units) const;
    // Moves the widget so that its pivot lands on `point` (pixels from the lower left).
    void setScreenPosition(Vec2 point);
    // Where the parent's rectangle sits on the screen (the whole screen without one), and the
    // scale factor of the widget's canvas.
    Rect parentRect() const;
    float canvasUnits() const;
    // setScreenPosition for a widget that is not a canvas itself, with its parent's rectangle
    // and its canvas's factor as parentRect() and canvasUnits() gave them: many widgets under
    // one parent need those only once.
    void setScreenPosition(Vec2 point, const Rect& parent, float units);

private:
    Rect screen() const;
};

}  // namespace engine
