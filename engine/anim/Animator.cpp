#include "engine/anim/Animator.h"

namespace engine {

template <class T>
T Animator::lookup(const std::map<std::string, T, std::less<>>& table, std::string_view name) {
    auto it = table.find(name);
    return it == table.end() ? T{} : it->second;
}

namespace {
// The entry of `name`, made on its first use only: no string is built for a known parameter.
template <class T>
T& entry(std::map<std::string, T, std::less<>>& table, std::string_view name) {
    auto it = table.find(name);
    if (it == table.end()) it = table.emplace(std::string(name), T{}).first;
    return it->second;
}
}  // namespace

void Animator::setBool(std::string_view name, bool value) {
    entry(bools_, name) = value;
}

bool Animator::getBool(std::string_view name) const {
    return lookup(bools_, name);
}

void Animator::setFloat(std::string_view name, float value) {
    entry(floats_, name) = value;
}

float Animator::getFloat(std::string_view name) const {
    return lookup(floats_, name);
}

void Animator::setInteger(std::string_view name, int value) {
    entry(integers_, name) = value;
}

int Animator::getInteger(std::string_view name) const {
    return lookup(integers_, name);
}

void Animator::setTrigger(std::string_view name) {
    Trigger& trigger = entry(triggers_, name);
    trigger.pending = true;
    ++trigger.fired;
}

void Animator::resetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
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
