/*
 * Funnels value changes through apply, which clamps and rounds first and then compares, so a
 * request that ends at the stored value runs no actions. Changing the range or the rounding
 * re-applies the current value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::setNormalizedValue(float normalized) {
    setValue(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::setRange(float minValue, float maxValue) {
    // Bounds given in reverse are swapped, since std::clamp needs the lower one first.
    min_ = std::min(minValue, maxValue);
    max_ = std::max(minValue, maxValue);
    setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    setValue(value_);
}

void Slider::apply(float value, bool notify) {
    const float next = clamped(value);
    if (next == value_) return;
    value_ = next;
    if (notify) onValueChanged_.invoke(value_);
}

float Slider::clamped(float value) const {
    // Returning the old value makes apply see no change.
    if (std::isnan(value)) return value_;
    const float inRange = std::clamp(value, min_, max_);
    return wholeNumbers_ ? std::round(inRange) : inRange;
}

}  // namespace engine
