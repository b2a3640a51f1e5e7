#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class Runtime;

// Timed routines and delayed calls of all components, resumed in step 5 of the frame, in the
// order they were started. Stopped entries are only marked and are swept when nothing of them
// is running, so a routine may stop itself or others safely. Each component's entries are
// also listed by their owner, so stopping, cancelling and forgetting touch only that owner's
// entries; names are kept once, and swept entries are reused, so a steady frame allocates
// nothing here.
class Scheduler {
public:
    explicit Scheduler(Runtime& runtime) : runtime_(runtime) {}
    ~Scheduler();

    void start(Component& owner, std::string_view name, Routine routine);
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    // Moves the only running routine of that owner and name to the end of the order, as if it
    // had just been started; false when none or several run.
    bool requeue(const Component& owner, std::string_view name);

    void invoke(Component& owner, std::string_view name, double delay, double interval);
    bool isInvoking(const Component& owner, std::string_view name) const;
    void cancelInvoke(const Component& owner, std::string_view name);
    void cancelInvokes(const Component& owner);

    // Resumes what is due; called once per frame.
    void advance();
    // Frees everything a destroyed component left behind.
    void forget(const Component& owner);

private:
    struct RoutineEntry {
        Component* owner = nullptr;
        const std::string* name = nullptr;
        Routine routine;
        std::size_t slot = 0;  // where it stands in routines_
        bool stopped = false;
    };
    struct InvokeEntry {
        Component* owner = nullptr;
        const std::string* name = nullptr;
        double due = 0;
        double interval = 0;  // < 0: once
        bool cancelled = false;
    };
    struct Owned {
        std::vector<RoutineEntry*> routines;
        std::vector<InvokeEntry*> invokes;
    };
    const std::string* intern(std::string_view name);
    Owned* ownedBy(const Component& owner);
    const Owned* ownedBy(const Component& owner) const;
    void resume(RoutineEntry& entry);
    void runInvoke(InvokeEntry& entry);
    void sweep();
    void unlist(const Component* owner, const RoutineEntry* routine, const InvokeEntry* invoke);

    Runtime& runtime_;
    std::set<std::string, std::less<>> names_;
    // In resume order; a requeued routine leaves an empty slot behind until the next sweep.
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    std::vector<std::unique_ptr<RoutineEntry>> spareRoutines_;
    std::vector<std::unique_ptr<InvokeEntry>> spareInvokes_;
    std::unordered_map<const Component*, Owned> owned_;
    bool needsSweep_ = false;
    int running_ = 0;  // depth of resumes in progress
};

}  // namespace engine
