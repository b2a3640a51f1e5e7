/*
 * Keeps a switch in step with its group. Enabling and disabling register and unregister the
 * toggle, and value changes go through apply, which may refuse them, tells the group and then runs
 * the actions.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    apply(on, true);
}

void Toggle::click() {
    if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (group_ && isActiveAndEnabled()) group_->unregisterToggle(*this);
    group_ = group;
    if (!group || !isActiveAndEnabled()) return;
    group->registerToggle(*this);
    if (isOn_) group->notifyToggleOn(*this);
}

void Toggle::onEnable() {
    if (group_) group_->registerToggle(*this);
}

void Toggle::onDisable() {
    if (group_) group_->unregisterToggle(*this);
}

void Toggle::apply(bool on, bool notify) {
    // This toggle is on, so a count of 1 means no other member is.
    if (!on && isOn_ && groupActive() && !group_->allowSwitchOff &&
        group_->activeToggles().size() == 1) {
        return;
    }
    if (on == isOn_) return;
    // Set before the group is told: while it switches the previous toggle off, two are on, so the
    // check above does not refuse that.
    isOn_ = on;
    if (on && groupActive()) group_->notifyToggleOn(*this);
    if (notify) onValueChanged_.invoke(isOn_);
}

bool Toggle::groupActive() const {
    return group_ && group_->isActiveAndEnabled() && isActiveAndEnabled();
}

}  // namespace engine
