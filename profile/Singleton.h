#pragma once

#include <functional>

#include "engine/core/Runtime.h"
#include "profile/SingletonManager.h"

namespace game {

// A self-creating single-instance component. The most recently woken component of T is the
// instance; `Instance` adds one to the SingletonManager's object when none was ever set. A
// destroyed instance is not replaced: `Instance` then answers nullptr.
template <class T>
class Singleton : public engine::Component {
public:
    void awake() override {
        auto& slot = runtime().template state<Slot>();
        slot.instance = static_cast<T*>(this);
        slot.assigned = true;
    }

    static T* Instance(engine::Runtime& runtime) {
        auto& slot = runtime.state<Slot>();
        if (!slot.assigned) SingletonManager::gameObject(runtime).addComponent<T>();
        return slot.instance.get();
    }
    static void Instantiate(engine::Runtime& runtime) { Instance(runtime); }

    // Runs `routine` to its end on this component, then calls `done`.
    void StartAndCall(engine::Routine routine, std::function<void()> done) {
        startRoutine(runThenCall(std::move(routine), std::move(done)));
    }

private:
    struct Slot {
        engine::Ref<T> instance;
        bool assigned = false;
    };
    static engine::Routine runThenCall(engine::Routine routine, std::function<void()> done) {
        co_await std::move(routine);
        if (done) done();
    }
};

}  // namespace game
