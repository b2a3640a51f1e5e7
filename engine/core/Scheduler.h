#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class Runtime;

// Timed routines and delayed calls of all components, resumed in step 5 of the frame.
// Stopped entries are only marked and are swept when nothing of them is running, so a routine
// may stop itself or others safely.
class Scheduler {
public:
    explicit Scheduler(Runtime& runtime) : runtime_(runtime) {}
    ~Scheduler();

    void start(Component& owner, std::string name, Routine routine);
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);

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
        Component* owner;
        std::string name;
        Routine routine;
        bool stopped = false;
    };
    struct InvokeEntry {
        Component* owner;
        std::string name;
        double due;
        double interval;  // < 0: once
        bool cancelled = false;
    };
    void resume(RoutineEntry& entry);
    void runInvoke(InvokeEntry& entry);
    void sweep();

    Runtime& runtime_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    int running_ = 0;  // depth of resumes in progress
};

}  // namespace engine
