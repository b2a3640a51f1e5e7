#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on (exactly one while allowSwitchOff is clear and any is
// on). Toggles join through Toggle::setGroup and stay members while active and enabled.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Turns every other member off (their value-changed actions run). A toggle that is not a
    // member is a warning and changes nothing.
    void notifyToggleOn(Toggle& toggle);
    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;
    std::vector<Toggle*> toggles() const;

    // Used by Toggle.
    void registerToggle(Toggle& toggle);
    void unregisterToggle(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> members_;
};

}  // namespace engine
