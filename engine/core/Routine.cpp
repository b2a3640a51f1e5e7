/*
 * Decides when a waiting routine may go on, and turns the durations given to the wait functions
 * into target times once a routine awaits them.
 */
#include "engine/core/Routine.h"

namespace engine {

// A wait begun in frame 10 is refused in frame 10 and first tested in frame 11.
bool Routine::promise_type::ready() const {
    // The scheduler gives every routine it runs (and each nested one) its clock; a routine
    // without one was never started, and none of its waits can end.
    if (!clock || clock->frameCount <= waitFrame) return false;
    switch (wait.kind) {
        case Wait::Kind::Frame:
            return true;
        case Wait::Kind::Scaled:
            return clock->time >= wait.until;
        case Wait::Kind::Realtime:
            return clock->unscaledTime >= wait.until;
        case Wait::Kind::Predicate:
            // An empty predicate counts as fulfilled.
            return !wait.ready || wait.ready();
    }
    return true;
}

void Routine::await_resume() {
    Handle inner = handle_;
    Handle outer = inner.promise().parent;
    // Unlinks the finished routine from its awaiter before a stored exception is rethrown there.
    if (outer) outer.promise().child = {};
    if (auto error = inner.promise().error) std::rethrow_exception(error);
}

void WaitAwaiter::await_suspend(Routine::Handle handle) {
    auto& promise = handle.promise();
    if (promise.clock) {
        // Until now `until` held a duration: 0.5 awaited at time 12 becomes 12.5. This must come
        // before the wait is moved into the promise.
        if (wait.kind == Routine::Wait::Kind::Scaled) wait.until += promise.clock->time;
        if (wait.kind == Routine::Wait::Kind::Realtime) wait.until += promise.clock->unscaledTime;
    }
    promise.beginWait(std::move(wait));
}

WaitAwaiter seconds(double s) {
    return {{Routine::Wait::Kind::Scaled, s, {}}};
}
WaitAwaiter realtimeSeconds(double s) {
    return {{Routine::Wait::Kind::Realtime, s, {}}};
}
WaitAwaiter nextFrame() {
    return {{Routine::Wait::Kind::Frame, 0, {}}};
}
WaitAwaiter until(std::function<bool()> predicate) {
    return {{Routine::Wait::Kind::Predicate, 0, std::move(predicate)}};
}

}  // namespace engine
