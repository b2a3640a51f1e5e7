/*
 * Keeps one stack of idle objects per kind, keyed by the object's name: giveBack files an effect
 * under its name, so it must not be renamed while shown.
 */
#include "kit/EffectPool.h"

#include "engine/core/Runtime.h"
#include "kit/EffectLifetime.h"

namespace kit {

// The reference holds only until another new kind is added, which may move the vector's elements.
EffectPool::Kind& EffectPool::kindNamed(const std::string& name) {
    for (Kind& kind : kinds_) {
        if (kind.name == name) return kind;
    }
    return kinds_.emplace_back(Kind{name, {}});
}

EffectPool::Taken EffectPool::take(engine::Runtime& runtime, const std::string& kind,
                                   engine::Vec3 at, float seconds) {
    std::vector<engine::Ref<engine::Object>>& idle = kindNamed(kind).idle;
    while (!idle.empty()) {
        engine::Ref<engine::Object> kept = std::move(idle.back());
        // Popped before the check, so references to lost objects are dropped for good.
        idle.pop_back();
        // A scene change takes kept effects with it.
        if (!kept || kept->markedForDestruction()) continue;
        kept->transform().setPosition(at);
        // The clock is reset before the object is switched on; otherwise its spent time would end
        // it at the next update.
        kept->getComponent<EffectLifetime>()->restart(seconds);
        kept->setActive(true);
        return {*kept, false};
    }
    engine::Object& object = runtime.createObject(kind);
    object.transform().setPosition(at);
    object.addComponent<EffectLifetime>().restart(seconds);
    return {object, true};
}

void EffectPool::giveBack(engine::Object& effect) {
    effect.setActive(false);
    kindNamed(effect.name()).idle.emplace_back(&effect);
}

}  // namespace kit
