#pragma once

#include "engine/core/Runtime.h"

namespace game {

// Holder of the scene object that carries every self-created singleton component.
class SingletonManager {
public:
    // Creates "-SingletonManager" (surviving scene loads) when there is none, else returns it.
    static engine::Object& gameObject(engine::Runtime& runtime);

private:
    struct State {
        engine::Ref<engine::Object> gameObject;
    };
};

}  // namespace game
