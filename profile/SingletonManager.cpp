/*
 * Keeps one holder object in the runtime's state, making it on first request and again when the
 * stored reference is empty.
 */
#include "profile/SingletonManager.h"

namespace game {

engine::Object& SingletonManager::gameObject(engine::Runtime& runtime) {
    auto& state = runtime.state<State>();
    if (!state.gameObject) {
        engine::Object& holder = runtime.createObject("-SingletonManager");
        holder.dontDestroyOnLoad();
        state.gameObject = &holder;
    }
    return *state.gameObject;
}

}  // namespace game
