/*
 * Keeps the slider, its label and the stored look speed in step: `onEnable` goes from the stored
 * factor to a slider position, `setPosition` from a position to the factor it stores.
 */
#include "hud/LookSpeedControl.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "profile/LookSpeed.h"

namespace game {

void LookSpeedControl::onEnable() {
    const float factor = LookSpeed::stored(runtime().preferences());
    // No notification here, or opening the menu would run `setPosition` and store the setting
    // again.
    if (slider) slider->setValueWithoutNotify(LookSpeed::sliderPosition(factor));
    show(factor);
}

void LookSpeedControl::setPosition(float position) {
    const float factor = LookSpeed::factorAt(position);
    LookSpeed::choose(runtime(), factor);
    show(factor);
}

void LookSpeedControl::show(float factor) const {
    if (value) value->setText(LookSpeed::text(factor));
}

const engine::Methods& LookSpeedControl::methods() const {
    static const engine::Methods table{
        engine::method("setPosition", &LookSpeedControl::setPosition),
    };
    return table;
}

}  // namespace game
