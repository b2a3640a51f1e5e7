/*
 * Declares the node a scene is built from and implements its typed component lookups. addComponent
 * builds a component, works out at compile time whether its class has its own update and
 * lateUpdate, and hands it to attach, which takes ownership. Lookups use dynamic_cast, so T may be
 * a base class, and they skip components that are being destroyed. Activity is kept as two flags,
 * the object's own and a cached one that also takes in its parent's, and the downward searches
 * read the cached one.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Runtime;

std::string typeNameOf(std::string_view prettyFunction);
template <class T>
const std::string& typeName() {
    // Built once per T and kept until the program ends, which matters because attach stores its
    // address in the component instead of a copy.
    static const std::string name = typeNameOf(__PRETTY_FUNCTION__);
    return name;
}

// A scene object: name, tag, layer, active flag, transform and components. Created and owned by
// the runtime (Runtime::createObject, Runtime::instantiate); destroyed with Runtime::destroy.
class Object final : public RefTarget {
public:
    // `serial` is shifted left by 16 bits to form component order keys, so it must fit in 48 bits.
    Object(Runtime& runtime, std::string name, std::uint64_t serial);
    // Not copyable: the transform is built around this object's address and each component points
    // back to it.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    Runtime& runtime() const { return *runtime_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // Physics layer 0-31.
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // False under an inactive parent even when activeSelf() is true.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool destroyed() const { return !lifetime().alive(); }
    bool markedForDestruction() const { return markedForDestruction_; }

    template <class T, class... A>
    T& addComponent(A&&... args);

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // This object first, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the operation `name` on every component of this object that has it; logs an error
    // when none does. Returns the number of receivers.
    int sendMessage(std::string_view name, std::span<const Arg> args = {});
    // The span covers the caller's single argument in place, which is enough because it is used
    // only during the call.
    int sendMessage(std::string_view name, const Arg& arg) { return sendMessage(name, {&arg, 1}); }
    // The same on this object and all its active descendants.
    int broadcastMessage(std::string_view name, std::span<const Arg> args = {});
    int broadcastMessage(std::string_view name, const Arg& arg) {
        return broadcastMessage(name, {&arg, 1});
    }

    // Keeps this object (a root) and its children through scene loads.
    void dontDestroyOnLoad();
    bool survivesSceneLoads() const { return persistent_; }
    std::uint64_t serial() const { return serial_; }
    // Found from the object's address, so the object must sit in a block laid out by
    // Lifetime::allocate.
    Lifetime& lifetime() const { return Lifetime::of(this); }

private:
    friend class Transform;
    friend class Runtime;

    void attach(std::unique_ptr<Component> component, const std::string& type, bool hasUpdate,
                bool hasLateUpdate);
    void parentChanged();
    void refreshActive();
    int deliver(std::string_view name, std::span<const Arg> args);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Runtime* runtime_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Cached by refreshActive so that reading it needs no walk up the tree; a parent's value must
    // be current before its children are refreshed.
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool markedForDestruction_ = false;
    std::uint64_t serial_;
    // Declared last and so destroyed first: a component's destructor still finds the object's
    // transform and name in place. Growth moves only the owning pointers, so component addresses
    // stay valid.
    std::vector<std::unique_ptr<Component>> components_;
    void markDestroyed() { lifetime().end(); }
};

template <class T, class... A>
T& Object::addComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    // The component's constructor runs before attach, so it cannot yet reach its object or
    // runtime.
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& added = *component;
    // If T merely inherits update, &T::update has the type void (Component::*)(). If T or a base
    // in between declares it, the type names that class instead, as in void (Door::*)(), and the
    // flag is true. The member must be accessible here and not overloaded.
    constexpr bool hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    constexpr bool hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
    attach(std::move(component), typeName<T>(), hasUpdate, hasLateUpdate);
    return added;
}

// Returns the first match in the order of attachment, whether or not the object is active, or
// null.
template <class T>
T* Object::getComponent() const {
    for (const auto& c : components_) {
        if (c->destroying_) continue;
        if (auto* found = dynamic_cast<T*>(c.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (c->destroying_) continue;
        if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
    }
    return found;
}

template <class T>
void Object::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // An inactive object has no active descendants, so the whole subtree can be skipped.
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (c->destroying_) continue;
        if (auto* match = dynamic_cast<T*>(c.get())) {
            out.push_back(match);
            if (firstOnly) return;
        }
    }
    for (const Transform* child : transform_.children()) {
        child->object().collectInChildren(out, includeInactive, firstOnly);
        // With firstOnly, `out` must start empty: anything in it then means a match was found
        // further down, and the remaining siblings are skipped.
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive, false);
    return found;
}

// The nearest match wins, and inactive ancestors are searched too.
template <class T>
T* Object::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (auto* found = t->object().getComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
