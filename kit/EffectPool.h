#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace kit {

// The tracers and bursts whose time is up, kept switched off by kind and shown again for the
// next effect of the same kind: runtime.state<EffectPool>(). A steady fight then makes and
// removes no objects at all.
class EffectPool {
public:
    struct Taken {
        engine::Object& object;
        bool fresh;  // a new object: the caller still adds the kind's components
    };

    // An effect object named `kind` at `at` that lasts `seconds`: a kept one switched on again
    // when there is one, else a new one.
    Taken take(engine::Runtime& runtime, const std::string& kind, engine::Vec3 at, float seconds);
    // Called by the effect's lifetime once it is over: the object is switched off and kept.
    void giveBack(engine::Object& effect);
    // A number of its own for every effect shown, which the client draws its scatter from.
    std::uint64_t nextSeed() { return ++shown_; }

private:
    struct Kind {
        std::string name;
        std::vector<engine::Ref<engine::Object>> idle;
    };
    Kind& kindNamed(const std::string& name);

    std::vector<Kind> kinds_;
    std::uint64_t shown_ = 0;
};

}  // namespace kit
