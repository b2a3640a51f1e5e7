/*
 * Keeps a component's switches in step with the runtime and passes its routines and delayed calls
 * on to the scheduler. The frame loops go by one byte per component, not by the flags, so a change
 * to a flag that refreshRunnable() reads must be followed by a call to it. The scheduler is handed
 * the component with each name, so equal names on two components stay apart.
 */
#include "engine/core/Component.h"

#include <sstream>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeInternals.h"
#include "engine/core/Scheduler.h"

namespace engine {

Component::~Component() {
    markDestroyed();
}

Lifetime& Component::lifetime() const {
    // life_ is null until the component is added to an object, so asking for it in a constructor
    // ends here.
    if (!life_) [[unlikely]] {
        Lifetime::fail("a Ref to a component that is on no object");
    }
    return *life_;
}

void Component::markDestroyed() {
    if (life_) life_->end();
}

const Methods& Component::methods() const {
    // One empty table shared by the components that register no operations.
    static const Methods none;
    return none;
}

Transform& Component::transform() const {
    return object_->transform();
}

void Component::refreshRunnable() {
    if (hookSlot_ == kNoHookSlot) return;
    const bool runs = started_ && enabled_ && !destroying_ && !updatesIdle_ && objectActive_;
    RuntimeInternals::setHookRuns(runtime(), hookSlot_, runs);
}

void Component::setUpdatesIdle(bool idle) {
    if (updatesIdle_ == idle) return;
    updatesIdle_ = idle;
    refreshRunnable();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag and the runtime's byte change before the hook runs, so a hook that calls
    // setEnabled() again starts from the new state.
    enabled_ = enabled;
    refreshRunnable();
    // Before awake, or on an inactive object, only the flag is kept and no hook runs.
    if (!awoken_ || !objectActive_) return;
    if (enabled) {
        RuntimeInternals::runEnable(runtime(), *this);
    } else {
        RuntimeInternals::runDisable(runtime(), *this);
    }
}

bool Component::isActiveAndEnabled() const {
    // Asks for awoken_, not started_: onEnable comes before start, and AudioSource::onEnable()
    // calls play(), which needs this to be true.
    return enabled_ && awoken_ && !destroying_ && objectActive_;
}

void Component::startRoutine(std::string_view name, Routine routine) {
    // enabled_ is not asked: a disabled component on an active object can still start routines.
    if (!objectActive_ || destroying_) {
        runtime().log().warning(typeName() + ": routine '" + std::string(name) +
                                "' not started: '" + object_->name() + "' is inactive");
        return;
    }
    RuntimeInternals::scheduler(runtime()).start(*this, name, std::move(routine));
}

void Component::startRoutine(std::string_view name) {
    // The call's result is not used here, so the registered operation has to start its routine
    // itself.
    const Methods::Call* call = methods().find(name);
    if (!call) {
        runtime().log().error(typeName() + ": no routine '" + std::string(name) + "'");
        return;
    }
    (*call)(*this, {});
}

void Component::stopRoutines(std::string_view name) {
    RuntimeInternals::scheduler(runtime()).stop(*this, name);
}

bool Component::requeueRoutine(std::string_view name) {
    return RuntimeInternals::scheduler(runtime()).requeue(*this, name);
}

void Component::stopAllRoutines() {
    RuntimeInternals::scheduler(runtime()).stopAll(*this);
}

void Component::invoke(std::string_view name, double delay) {
    RuntimeInternals::scheduler(runtime()).invoke(*this, name, delay, -1);
}

void Component::invokeRepeating(std::string_view name, double delay, double interval) {
    RuntimeInternals::scheduler(runtime()).invoke(*this, name, delay, interval);
}

bool Component::isInvoking(std::string_view name) const {
    return RuntimeInternals::scheduler(runtime()).isInvoking(*this, name);
}

void Component::cancelInvoke(std::string_view name) {
    RuntimeInternals::scheduler(runtime()).cancelInvoke(*this, name);
}

void Component::cancelInvokes() {
    RuntimeInternals::scheduler(runtime()).cancelInvokes(*this);
}

std::string argText(const Arg& arg) {
    if (std::holds_alternative<std::monostate>(arg)) return {};
    if (auto* f = std::get_if<float>(&arg)) {
        // A stream gives the short form: 2.0f becomes "2", where std::to_string would give
        // "2.000000".
        std::ostringstream text;
        text << *f;
        return text.str();
    }
    return argAs<std::string>(arg);
}

namespace detail {
void startNamedRoutine(Component& owner, const std::string& name, Routine routine) {
    owner.startRoutine(name, std::move(routine));
}
}  // namespace detail

}  // namespace engine
