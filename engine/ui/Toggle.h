#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

// An on/off switch, optionally one of a ToggleGroup.
class Toggle : public Selectable {
public:
    bool isOn() const { return isOn_; }
    // Runs the value-changed actions when the value changes. Switching on turns the rest of
    // the group off; switching off the group's only toggle that is on is refused unless the
    // group allows switching off.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { apply(on, false); }
    // A press: flips the value while interactable.
    void click();

    ToggleGroup* group() const { return group_.get(); }
    // Joining while on turns the group's other toggles off.
    void setGroup(ToggleGroup* group);

    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    void onEnable() override;
    void onDisable() override;

private:
    void apply(bool on, bool notify);
    bool groupActive() const;

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    UiEvent<bool> onValueChanged_;
};

}  // namespace engine
