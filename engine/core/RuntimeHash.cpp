/*
 * Feeds a runtime's clock, scene name, random generator, live objects and preferences into one
 * order-dependent hash, so moving an add changes the result for the same world.
 */
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/StateHash.h"

namespace engine {

namespace {

void addVec(StateHash& hash, Vec3 v) {
    hash.add(v.x);
    hash.add(v.y);
    hash.add(v.z);
}

void addObject(StateHash& hash, const Object& object) {
    hash.add(object.name());
    hash.add(object.activeSelf());
    hash.add(object.layer());
    const Transform& transform = object.transform();
    addVec(hash, transform.localPosition());
    // Bits count, not meaning: q and -q turn an object alike but hash differently.
    const Quat rotation = transform.localRotation();
    hash.add(rotation.x);
    hash.add(rotation.y);
    hash.add(rotation.z);
    hash.add(rotation.w);
    addVec(hash, transform.localScale());
    for (const auto& component : object.components()) {
        // A component left out adds nothing, not even its type name.
        if (!component->inWorldHash()) continue;
        hash.add(component->typeName());
        hash.add(component->enabled());
        component->hashState(hash);
    }
}

}  // namespace

std::uint64_t Runtime::stateHash() const {
    StateHash hash;
    hash.add(time_.frameCount);
    hash.add(time_.time);
    hash.add(time_.unscaledTime);
    hash.add(time_.timeScale);
    hash.add(currentSceneName_);
    // Streaming the generator reads its state without drawing a number, so hashing leaves the run
    // unchanged.
    std::ostringstream random;
    random << random_;
    hash.add(random.str());
    for (const auto& object : objects_) {
        // Destroyed objects stay listed until the frame's removal step.
        if (!object->destroyed()) addObject(hash, *object);
    }
    for (const auto& [key, value] : preferences_->listAll()) {
        hash.add(key);
        hash.add(value);
    }
    return hash.value();
}

}  // namespace engine
