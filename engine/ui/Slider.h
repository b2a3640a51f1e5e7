#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A value picked on a range. The value always lies in [minValue, maxValue] (rounded when
// wholeNumbers is set); every change runs the value-changed actions.
class Slider : public Selectable {
public:
    float value() const { return value_; }
    void setValue(float value) { apply(value, true); }
    void setValueWithoutNotify(float value) { apply(value, false); }
    // (value - min) / (max - min); 0 for an empty range.
    float normalizedValue() const;
    void setNormalizedValue(float normalized);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Changing the range clamps the value into it.
    void setRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool whole);

    UiEvent<float>& onValueChanged() { return onValueChanged_; }

private:
    void apply(float value, bool notify);
    float clamped(float value) const;

    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine
