#pragma once

#include "engine/core/Runtime.h"

namespace game {

// The class-level `Instance` of the scene-wide components (GameManager, UIController,
// SoundController): the cache is refilled from the loaded scenes whenever it is empty or its
// object was destroyed, so a new scene finds its own instance on first use.
template <class T>
struct SceneInstanceCache {
    engine::Ref<T> instance;
};

template <class T>
[[gnu::noinline]] T* refillSceneInstance(engine::Runtime& runtime, SceneInstanceCache<T>& cache) {
    cache.instance = runtime.findObjectOfType<T>();
    return cache.instance.get();
}

// Asked for many times per enemy per frame: the refill stays out of line.
template <class T>
T* sceneInstance(engine::Runtime& runtime) {
    auto& cache = runtime.state<SceneInstanceCache<T>>();
    if (T* found = cache.instance.get()) [[likely]]
        return found;
    return refillSceneInstance(runtime, cache);
}

}  // namespace game
