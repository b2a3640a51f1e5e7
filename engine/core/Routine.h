#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

// A timed routine: a C++20 coroutine that waits on the runtime's clock.
//
//     Routine Blink() {
//         co_await seconds(0.5f);     // scaled time: frozen while timeScale is 0
//         co_await realtimeSeconds(1); // real time
//         co_await nextFrame();
//         co_await until([&] { return done; });
//         co_await OtherRoutine();     // runs the nested routine to its end
//     }
//
// A routine runs up to its first wait when it is started, and resumes no earlier than the next
// frame. It ends when it returns, when it is stopped, or when its object is deactivated or
// destroyed. Start it with Component::startRoutine.
class Routine {
public:
    struct Wait {
        enum class Kind { Frame, Scaled, Realtime, Predicate };
        Kind kind = Kind::Frame;
        double until = 0;             // target time for Scaled and Realtime
        std::function<bool()> ready;  // for Predicate
    };

    struct promise_type {
        const Time* clock = nullptr;  // set by the scheduler before the first resume
        Wait wait;
        std::int64_t waitFrame = -1;                 // frame in which the wait began
        std::coroutine_handle<promise_type> child;   // innermost nested routine being awaited
        std::coroutine_handle<promise_type> parent;  // who awaits this one, if nested
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ToParent {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(
                    std::coroutine_handle<promise_type> self) noexcept {
                    if (auto awaiting = self.promise().parent) return awaiting;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return ToParent{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        void beginWait(Wait next) {
            wait = std::move(next);
            waitFrame = clock ? clock->frameCount : 0;
        }
        // True when the wait has run out; never in the frame the wait began.
        bool ready() const;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle handle() const { return handle_; }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine inside another runs it at once, and the outer routine goes on when the
    // inner one ends. An exception in the inner one passes to the outer one.
    bool await_ready() const { return done(); }
    std::coroutine_handle<> await_suspend(Handle outer) {
        handle_.promise().clock = outer.promise().clock;
        handle_.promise().parent = outer;
        outer.promise().child = handle_;
        return handle_;
    }
    void await_resume();

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    Routine::Wait wait;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const {}
};

// Waits `s` seconds of scaled time.
WaitAwaiter seconds(double s);
// Waits `s` seconds of real time, also while the game is paused.
WaitAwaiter realtimeSeconds(double s);
WaitAwaiter nextFrame();
// Checked once per frame from the next frame on.
WaitAwaiter until(std::function<bool()> predicate);

}  // namespace engine
