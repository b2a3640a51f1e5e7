#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// The actions a widget runs when it is used: a button's click, a toggle's or slider's new
// value. An optional gate lets the widget refuse (a non-interactable button runs nothing).
// Listeners may replace the listeners while they run; the running invoke finishes with the
// ones it started with.
template <class... A>
class UiEvent {
public:
    using Listener = std::function<void(A...)>;

    UiEvent() = default;
    explicit UiEvent(std::function<bool()> gate) : gate_(std::move(gate)) {}

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void invoke(A... args) {
        if (gate_ && !gate_()) return;
        const std::vector<Listener> running = listeners_;
        for (const Listener& listener : running) listener(args...);
    }

private:
    std::function<bool()> gate_;
    std::vector<Listener> listeners_;
};

}  // namespace engine
