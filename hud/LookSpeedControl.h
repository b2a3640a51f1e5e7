#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

// The look-speed row of both pause menus: a slider from x0.1 to x10 (logarithmic) and the value
// beside it. The row shows the stored setting when its menu opens; moving the slider stores the
// new one and turns the view at it at once.
class LookSpeedControl : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> value;

    void onEnable() override;
    // Bound to the slider, with its place in [0, 1].
    void setPosition(float position);

    const engine::Methods& methods() const override;

private:
    void show(float factor) const;
};

}  // namespace game
