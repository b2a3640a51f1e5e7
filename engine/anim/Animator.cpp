/*
 * Stores animator parameters in one map per type. Setters write entries by name, while getters go
 * through lookup, which never adds one. A trigger pairs a pending flag, cleared by consuming or
 * resetting it, with a running count of firings.
 */
#include "engine/anim/Animator.h"

#include "engine/core/ByName.h"

namespace engine {

// An absent name yields a value-initialised T: false, zero, or a trigger neither pending nor
// fired.
template <class T>
T Animator::lookup(const std::map<std::string, T, std::less<>>& table, std::string_view name) {
    auto it = table.find(name);
    return it == table.end() ? T{} : it->second;
}

void Animator::setBool(std::string_view name, bool value) {
    entryNamed(bools_, name) = value;
}

bool Animator::getBool(std::string_view name) const {
    return lookup(bools_, name);
}

void Animator::setFloat(std::string_view name, float value) {
    entryNamed(floats_, name) = value;
}

float Animator::getFloat(std::string_view name) const {
    return lookup(floats_, name);
}

void Animator::setInteger(std::string_view name, int value) {
    entryNamed(integers_, name) = value;
}

int Animator::getInteger(std::string_view name) const {
    return lookup(integers_, name);
}

void Animator::setTrigger(std::string_view name) {
    Trigger& trigger = entryNamed(triggers_, name);
    trigger.pending = true;
    // Firing twice before consumeTrigger counts two but leaves a single pending trigger to
    // consume.
    ++trigger.fired;
}

void Animator::resetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    // Only the pending flag is cleared, so triggerCount still includes the firing that was reset.
    if (it != triggers_.end()) it->second.pending = false;
}

bool Animator::isTriggerSet(std::string_view name) const {
    return lookup(triggers_, name).pending;
}

bool Animator::consumeTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second.pending) return false;
    it->second.pending = false;
    return true;
}

int Animator::triggerCount(std::string_view name) const {
    return lookup(triggers_, name).fired;
}

}  // namespace engine
