/*
 * Holds the member toggles and turns the others off when one comes on. Toggles register themselves
 * and call notifyToggleOn after switching on; it calls setIsOn(false) on the rest, and they in
 * turn ask this group for its active toggles. Empty references are skipped when reading and
 * dropped by unregisterToggle.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::notifyToggleOn(Toggle& toggle) {
    // Works on a copy of the list, because switching a toggle off runs its actions, and those may
    // register or unregister members during the loop.
    const std::vector<Toggle*> members = toggles();
    if (std::find(members.begin(), members.end(), &toggle) == members.end()) {
        runtime().log().warning("ToggleGroup on " + object().name() + ": toggle on " +
                                toggle.object().name() + " is not a member");
        return;
    }
    for (Toggle* other : members) {
        if (other != &toggle) other->setIsOn(false);
    }
}

bool ToggleGroup::anyTogglesOn() const {
    return !activeToggles().empty();
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> on = toggles();
    std::erase_if(on, [](const Toggle* t) { return !t->isOn(); });
    return on;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> live;
    for (const Ref<Toggle>& member : members_) {
        if (member) live.push_back(member.get());
    }
    return live;
}

void ToggleGroup::registerToggle(Toggle& toggle) {
    if (std::find(members_.begin(), members_.end(), &toggle) == members_.end()) {
        members_.emplace_back(toggle);
    }
}

void ToggleGroup::unregisterToggle(Toggle& toggle) {
    std::erase_if(members_, [&](const Ref<Toggle>& m) { return !m || m.get() == &toggle; });
}

}  // namespace engine
