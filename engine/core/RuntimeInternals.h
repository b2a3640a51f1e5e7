#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Runtime.h"

namespace engine {

class Scheduler;

// The runtime's bookkeeping that objects, components, the scheduler and the frame systems of
// the engine drive: hook dispatch, registration, the routine scheduler. Engine code only; the
// game works through Runtime, Object and Component.
class RuntimeInternals {
public:
    static Scheduler& scheduler(Runtime& runtime) { return *runtime.scheduler_; }
    static void notePlacementChanged(Runtime& runtime) { runtime.notePlacementChanged(); }
    static void queueWatchedMove(Runtime& runtime, Transform& moved) {
        runtime.queueWatchedMove(moved);
    }
    static void dropWatchedMove(Runtime& runtime, const Transform& gone) {
        runtime.dropWatchedMove(gone);
    }
    // Hands over the watched transforms moved since the last call (each once) and empties the
    // queue; `into` is overwritten.
    static void takeWatchedMoves(Runtime& runtime, std::vector<Transform*>& into) {
        runtime.takeWatchedMoves(into);
    }
    static void componentAdded(Runtime& runtime, Component& component, bool hasUpdate,
                               bool hasLateUpdate) {
        runtime.componentAdded(component, hasUpdate, hasLateUpdate);
    }
    static void setHookRuns(Runtime& runtime, std::uint32_t slot, bool runs) {
        runtime.setHookRuns(slot, runs);
    }
    static void runAwakeAndEnable(Runtime& runtime, Component& component) {
        runtime.runAwakeAndEnable(component);
    }
    static void runEnable(Runtime& runtime, Component& component) { runtime.runEnable(component); }
    static void runDisable(Runtime& runtime, Component& component) {
        runtime.runDisable(component);
    }
    static void runDeactivated(Runtime& runtime, Component& component) {
        runtime.runDeactivated(component);
    }
    // Calls a hook, logging an exception it throws with the component's type.
    template <class F>
    static void guarded(Runtime& runtime, Component& component, const char* hook, F&& call) {
        runtime.guarded(component, hook, std::forward<F>(call));
    }
};

}  // namespace engine
