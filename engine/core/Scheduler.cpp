#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeInternals.h"

namespace engine {

namespace {
Routine::Handle innermost(Routine::Handle handle) {
    while (handle.promise().child) handle = handle.promise().child;
    return handle;
}
}  // namespace

Scheduler::~Scheduler() = default;

void Scheduler::start(Component& owner, std::string name, Routine routine) {
    if (routine.done()) return;
    routine.handle().promise().clock = &runtime_.time();
    auto& entry = *routines_.emplace_back(
        std::make_unique<RoutineEntry>(RoutineEntry{&owner, std::move(name), std::move(routine)}));
    resume(entry);
}

void Scheduler::resume(RoutineEntry& entry) {
    Routine::Handle root = entry.routine.handle();
    ++running_;
    innermost(root).resume();
    --running_;
    if (!root.done()) return;
    entry.stopped = true;
    if (auto error = root.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            runtime_.log().error(entry.owner->typeName() + " routine '" + entry.name +
                                 "': " + e.what());
        }
    }
}

void Scheduler::stop(const Component& owner, std::string_view name) {
    for (auto& entry : routines_) {
        if (entry->owner == &owner && entry->name == name) entry->stopped = true;
    }
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& entry : routines_) {
        if (entry->owner == &owner) entry->stopped = true;
    }
}

void Scheduler::invoke(Component& owner, std::string_view name, double delay, double interval) {
    invokes_.push_back(std::make_unique<InvokeEntry>(
        InvokeEntry{&owner, std::string(name), runtime_.time().time + delay, interval}));
}

bool Scheduler::isInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto& entry) {
        return !entry->cancelled && entry->owner == &owner && entry->name == name;
    });
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view name) {
    for (auto& entry : invokes_) {
        if (entry->owner == &owner && entry->name == name) entry->cancelled = true;
    }
}

void Scheduler::cancelInvokes(const Component& owner) {
    for (auto& entry : invokes_) {
        if (entry->owner == &owner) entry->cancelled = true;
    }
}

void Scheduler::runInvoke(InvokeEntry& entry) {
    if (entry.interval < 0) {
        entry.cancelled = true;
    } else {
        entry.due += std::max(entry.interval, 1e-6);
    }
    const Methods::Call* call = entry.owner->methods().find(entry.name);
    if (!call) {
        runtime_.log().error(entry.owner->typeName() + ": no operation '" + entry.name +
                             "' to invoke");
        return;
    }
    RuntimeInternals::guarded(runtime_, *entry.owner, entry.name.c_str(),
                              [&] { (*call)(*entry.owner, {}); });
}

void Scheduler::advance() {
    double now = runtime_.time().time;
    // Entries added while this runs wait for the next frame.
    for (std::size_t i = 0, n = invokes_.size(); i < n; ++i) {
        InvokeEntry& entry = *invokes_[i];
        if (!entry.cancelled && entry.due <= now) runInvoke(entry);
    }
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineEntry& entry = *routines_[i];
        if (entry.stopped || !innermost(entry.routine.handle()).promise().ready()) continue;
        resume(entry);
    }
    sweep();
}

void Scheduler::forget(const Component& owner) {
    stopAll(owner);
    cancelInvokes(owner);
    sweep();
}

void Scheduler::sweep() {
    if (running_ > 0) return;
    std::erase_if(routines_, [](const auto& entry) { return entry->stopped; });
    std::erase_if(invokes_, [](const auto& entry) { return entry->cancelled; });
}

}  // namespace engine
