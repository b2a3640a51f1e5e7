/*
 * Runs coroutine routines and delayed calls on behalf of components. Starting one appends an entry
 * to a run-order list and to its owner's list; advance runs the due calls first, then the ready
 * routines, then sweeps. Stopping only marks an entry, so pointers to it hold until the sweep
 * takes it out of both lists and keeps it for reuse.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeInternals.h"

namespace engine {

namespace {
// Follows the child links to the deepest nested routine, the one that is resumed and asked whether
// it is ready. Without a child, the handle itself comes back.
Routine::Handle innermost(Routine::Handle handle) {
    while (handle.promise().child) handle = handle.promise().child;
    return handle;
}

// Takes a kept entry when there is one; the entry comes back cleared.
template <class Entry>
std::unique_ptr<Entry> takeSpare(std::vector<std::unique_ptr<Entry>>& spares) {
    if (spares.empty()) return std::make_unique<Entry>();
    std::unique_ptr<Entry> entry = std::move(spares.back());
    spares.pop_back();
    return entry;
}
}  // namespace

Scheduler::~Scheduler() = default;

// Set nodes do not move when the set grows and names are not removed, so entries can hold the
// returned pointer for the scheduler's lifetime.
const std::string* Scheduler::intern(std::string_view name) {
    auto found = names_.find(name);
    if (found == names_.end()) found = names_.emplace(name).first;
    return &*found;
}

Scheduler::Owned* Scheduler::ownedBy(const Component& owner) {
    auto found = owned_.find(&owner);
    return found == owned_.end() ? nullptr : &found->second;
}

const Scheduler::Owned* Scheduler::ownedBy(const Component& owner) const {
    auto found = owned_.find(&owner);
    return found == owned_.end() ? nullptr : &found->second;
}

void Scheduler::start(Component& owner, std::string_view name, Routine routine) {
    if (routine.done()) return;
    routine.handle().promise().clock = &runtime_.time();
    std::unique_ptr<RoutineEntry> made = takeSpare(spareRoutines_);
    made->owner = &owner;
    made->name = intern(name);
    made->routine = std::move(routine);
    made->stopped = false;
    // Taken before the append, so it is the index the entry is about to get.
    made->slot = routines_.size();
    RoutineEntry& entry = *routines_.emplace_back(std::move(made));
    owned_[&owner].routines.push_back(&entry);
    // The first step runs before start returns. When a routine starts another, the resumes nest,
    // which is why running_ is a depth and not a flag.
    resume(entry);
}

void Scheduler::resume(RoutineEntry& entry) {
    Routine::Handle root = entry.routine.handle();
    ++running_;
    innermost(root).resume();
    --running_;
    // The innermost routine may have finished while its parents have not, so the entry ends only
    // when the root is done.
    if (!root.done()) return;
    entry.stopped = true;
    needsSweep_ = true;
    // Rethrown only to get at the message for the log.
    if (auto error = root.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            runtime_.log().error(entry.owner->typeName() + " routine '" + *entry.name +
                                 "': " + e.what());
        }
    }
}

void Scheduler::stop(const Component& owner, std::string_view name) {
    Owned* owned = ownedBy(owner);
    if (!owned) return;
    for (RoutineEntry* entry : owned->routines) {
        if (*entry->name == name && !entry->stopped) {
            entry->stopped = true;
            needsSweep_ = true;
        }
    }
}

void Scheduler::stopAll(const Component& owner) {
    Owned* owned = ownedBy(owner);
    if (!owned) return;
    for (RoutineEntry* entry : owned->routines) {
        // Set only when something was still running, so stopping an owner twice asks for no extra
        // sweep.
        needsSweep_ = needsSweep_ || !entry->stopped;
        entry->stopped = true;
    }
}

bool Scheduler::requeue(const Component& owner, std::string_view name) {
    Owned* owned = ownedBy(owner);
    if (!owned) return false;
    auto running = [&](const RoutineEntry* entry) {
        return !entry->stopped && *entry->name == name;
    };
    auto mine = std::find_if(owned->routines.begin(), owned->routines.end(), running);
    // The second search begins after the first match; another hit means the name is ambiguous and
    // nothing is moved.
    if (mine == owned->routines.end() ||
        std::find_if(mine + 1, owned->routines.end(), running) != owned->routines.end()) {
        return false;
    }
    RoutineEntry* entry = *mine;
    // The entry keeps its address, so the owner's list stays right. With A, B, C in slots 0 to 2,
    // requeuing A leaves an empty slot 0 and puts A in slot 3; the sweep then closes up to B, C, A
    // in slots 0 to 2.
    std::unique_ptr<RoutineEntry> moved = std::move(routines_[entry->slot]);
    entry->slot = routines_.size();
    routines_.push_back(std::move(moved));
    needsSweep_ = true;
    return true;
}

void Scheduler::invoke(Component& owner, std::string_view name, double delay, double interval) {
    std::unique_ptr<InvokeEntry> made = takeSpare(spareInvokes_);
    // Every field is set, since a reused entry still holds its last values.
    made->owner = &owner;
    made->name = intern(name);
    made->due = runtime_.time().time + delay;
    made->interval = interval;
    made->cancelled = false;
    InvokeEntry& entry = *invokes_.emplace_back(std::move(made));
    owned_[&owner].invokes.push_back(&entry);
}

bool Scheduler::isInvoking(const Component& owner, std::string_view name) const {
    const Owned* owned = ownedBy(owner);
    return owned && std::any_of(owned->invokes.begin(), owned->invokes.end(),
                                [&](const auto* e) { return !e->cancelled && *e->name == name; });
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view name) {
    Owned* owned = ownedBy(owner);
    if (!owned) return;
    for (InvokeEntry* entry : owned->invokes) {
        if (*entry->name == name && !entry->cancelled) {
            entry->cancelled = true;
            needsSweep_ = true;
        }
    }
}

void Scheduler::cancelInvokes(const Component& owner) {
    Owned* owned = ownedBy(owner);
    if (!owned) return;
    for (InvokeEntry* entry : owned->invokes) {
        needsSweep_ = needsSweep_ || !entry->cancelled;
        entry->cancelled = true;
    }
}

void Scheduler::runInvoke(InvokeEntry& entry) {
    if (entry.interval < 0) {
        // Marked before the call, so the operation sees itself as no longer pending and may
        // schedule itself again under the same name.
        entry.cancelled = true;
        needsSweep_ = true;
    } else {
        // Counts from the previous due time, not from now, so late frames add no drift. Due at 1.0
        // with interval 0.5 and a frame at 2.2, it runs once, becomes due at 1.5 and catches up
        // one call per frame. The minimum keeps due moving when the interval is 0.
        entry.due += std::max(entry.interval, 1e-6);
    }
    const Methods::Call* call = entry.owner->methods().find(*entry.name);
    if (!call) {
        runtime_.log().error(entry.owner->typeName() + ": no operation '" + *entry.name +
                             "' to invoke");
        // A repeating entry stays scheduled, so this error is logged each time it comes due.
        return;
    }
    RuntimeInternals::guarded(runtime_, *entry.owner, entry.name->c_str(),
                              [&] { (*call)(*entry.owner, {}); });
}

void Scheduler::advance() {
    double now = runtime_.time().time;
    // Entries added while this runs wait for the next frame.
    for (std::size_t i = 0, n = invokes_.size(); i < n; ++i) {
        InvokeEntry& entry = *invokes_[i];
        if (!entry.cancelled && entry.due <= now) runInvoke(entry);
    }
    // The count is fixed up front, so a routine requeued during this loop lands beyond it and
    // waits for the next frame. One started meanwhile has already had its first step in start.
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        if (i + kPrefetchAhead < n) prefetch(routines_[i + kPrefetchAhead].get());
        // Left empty by requeue.
        if (!routines_[i]) continue;
        RoutineEntry& entry = *routines_[i];
        // Checked here because a delayed call or an earlier routine of this same frame may have
        // stopped it.
        if (entry.stopped || !innermost(entry.routine.handle()).promise().ready()) continue;
        resume(entry);
    }
    sweep();
}

// The owner is going away: its entries end now and are swept with the next frame's.
void Scheduler::forget(const Component& owner) {
    // Marking goes through the owner's lists, so both calls must come before the erase. Afterwards
    // the sweep uses the owner pointer only as a lookup key and finds nothing to unlist.
    stopAll(owner);
    cancelInvokes(owner);
    owned_.erase(&owner);
}

void Scheduler::unlist(const Component* owner, const RoutineEntry* routine,
                       const InvokeEntry* invoke) {
    auto found = owned_.find(owner);
    if (found == owned_.end()) return;
    Owned& owned = found->second;
    if (routine) std::erase(owned.routines, routine);
    if (invoke) std::erase(owned.invokes, invoke);
    // Dropping the empty record keeps the map to owners that still have entries.
    if (owned.routines.empty() && owned.invokes.empty()) owned_.erase(found);
}

void Scheduler::sweep() {
    // A routine on the call stack must not be destroyed, so the marks wait for a later sweep.
    if (running_ > 0 || !needsSweep_) return;
    needsSweep_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        std::unique_ptr<RoutineEntry>& entry = routines_[i];
        if (!entry) continue;
        if (entry->stopped) {
            unlist(entry->owner, entry.get(), nullptr);
            // Released now, so the ended routine is not held until the entry is reused.
            entry->routine = Routine();
            spareRoutines_.push_back(std::move(entry));
            continue;
        }
        entry->slot = kept;
        // Closes the gaps in place and keeps the order. Kept never passes i, and when they are
        // equal the pointer is moved onto itself, which unique_ptr allows.
        routines_[kept++] = std::move(entry);
    }
    routines_.resize(kept);
    kept = 0;
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        std::unique_ptr<InvokeEntry>& entry = invokes_[i];
        if (entry->cancelled) {
            unlist(entry->owner, nullptr, entry.get());
            spareInvokes_.push_back(std::move(entry));
            continue;
        }
        invokes_[kept++] = std::move(entry);
    }
    invokes_.resize(kept);
}

}  // namespace engine
