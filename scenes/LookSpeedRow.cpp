/*
 * Builds one settings row and wires it both ways: the control keeps references to the slider and
 * the value text, and the slider passes each position change back to the control.
 */
#include "scenes/LookSpeedRow.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "hud/LookSpeedControl.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

game::LookSpeedControl& buildLookSpeedRow(engine::Object& parent, engine::Vec2 at) {
    engine::Object& row = ui::box(parent, "LookSpeed", at, {640, 90});
    auto& control = row.addComponent<game::LookSpeedControl>();
    ui::label(row, "Caption", {0, 25}, {400, 32}, "Aiming Sensitivity");
    engine::Slider& slider = ui::slider(row, "Slider", {-40, -20}, {400, 30});
    // The listener holds a Ref and tests it, so a slider change after the control is gone does
    // nothing.
    slider.onValueChanged().addListener(
        [target = engine::Ref<game::LookSpeedControl>(control)](float position) {
            if (target) target->setPosition(position);
        });
    control.slider = slider;
    control.value = ui::label(row, "Value", {240, -20}, {120, 32}, "");
    return control;
}

}  // namespace scenes
