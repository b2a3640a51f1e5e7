/*
 * Carries an object's components through attachment, activation and calls by name. Whether an
 * object is active is cached in `activeInHierarchy_`, worked out from its own switch and its
 * parent's cached flag, and copied into each component. A change therefore has to travel from
 * parent to child, which `refreshActive` does by recursion. Messages read the same flag to decide
 * who hears them, then look the name up in each component's method table.
 */
#include "engine/core/Object.h"

#include <cassert>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeInternals.h"

namespace engine {

std::string typeNameOf(std::string_view prettyFunction) {
    // "... typeName() [with T = game::GameManager; ...]" -> "GameManager"
    std::size_t start = prettyFunction.find("T = ");
    if (start == std::string_view::npos) return std::string(prettyFunction);
    start += 4;
    // With neither end mark present this is npos, and substr takes the rest of the text.
    std::size_t end = prettyFunction.find_first_of(";]", start);
    std::string_view full = prettyFunction.substr(start, end - start);
    std::size_t scope = full.rfind("::");
    return std::string(scope == std::string_view::npos ? full : full.substr(scope + 2));
}

Object::Object(Runtime& runtime, std::string name, std::uint64_t serial)
    : runtime_(&runtime), transform_(*this), name_(std::move(name)), serial_(serial) {}

Object::~Object() {
    markDestroyed();
    // The transform is a member and dies right after this body, so a queued move is dropped while
    // it still exists.
    if (transform_.queuedMove_) RuntimeInternals::dropWatchedMove(*runtime_, transform_);
}

void Object::setLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are 0-31");
    layer_ = layer;
}

void Object::attach(std::unique_ptr<Component> component, const std::string& type, bool hasUpdate,
                    bool hasLateUpdate) {
    // The complete component, whose allocation its lifetime heads.
    component->life_ = &Lifetime::of(dynamic_cast<const void*>(component.get()));
    component->object_ = this;
    component->objectActive_ = activeInHierarchy_;
    component->runtime_ = runtime_;
    component->typeName_ = &type;
    // Sorts by object serial, then by attachment: serial 3, index 2 gives 196610. The index must
    // stay below 65536 to keep out of the serial's bits.
    component->order_ = (serial_ << 16) | components_.size();
    Component& added = *component;
    components_.push_back(std::move(component));
    RuntimeInternals::componentAdded(*runtime_, added, hasUpdate, hasLateUpdate);
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive();
}

void Object::parentChanged() {
    refreshActive();
}

void Object::refreshActive() {
    const Transform* parent = transform_.parent();
    bool now = activeSelf_ && (!parent || parent->object().activeInHierarchy_);
    // Children depend on this object only through this flag, so when it stays the same the whole
    // subtree can be skipped. Switching an object on under an inactive parent ends here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Every component is updated before the first hook runs, so a hook sees its siblings in the
    // new state.
    for (auto& component : components_) {
        component->objectActive_ = now;
        component->refreshRunnable();
    }
    // Parents switch before children, so a child's hooks see an active parent.
    if (now) {
        // By index, with the size read again each pass: a hook may attach a component, which can
        // move the vector's storage.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            RuntimeInternals::runAwakeAndEnable(*runtime_, *components_[i]);
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            RuntimeInternals::runDeactivated(*runtime_, *components_[i]);
        }
    }
    // Iterates a copy, since hooks run below may change the list of children.
    for (Transform* child : std::vector<Transform*>(transform_.children())) {
        child->object().refreshActive();
    }
}

int Object::deliver(std::string_view name, std::span<const Arg> args) {
    int receivers = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroying_) continue;
        if (const Methods::Call* call = c.methods().find(name)) {
            // Counted before the call, so a handler counts as a receiver whatever comes of it.
            ++receivers;
            RuntimeInternals::guarded(*runtime_, c, std::string(name).c_str(),
                                      [&] { (*call)(c, args); });
        }
    }
    return receivers;
}

int Object::sendMessage(std::string_view name, std::span<const Arg> args) {
    // An inactive object delivers nothing and logs the same error as one without a handler.
    int receivers = activeInHierarchy_ ? deliver(name, args) : 0;
    if (receivers == 0) {
        runtime_->log().error("SendMessage " + std::string(name) + " has no receiver on '" + name_ +
                              "'");
    }
    return receivers;
}

int Object::broadcastMessage(std::string_view name, std::span<const Arg> args) {
    int receivers = 0;
    std::vector<Object*> pending{this};
    while (!pending.empty()) {
        Object* at = pending.back();
        pending.pop_back();
        // Tested when popped, so an object switched off by an earlier handler is skipped along
        // with its subtree.
        if (!at->activeInHierarchy_) continue;
        receivers += at->deliver(name, args);
        const auto& children = at->transform_.children();
        // Pushed in reverse so the first child is popped first, and its subtree is finished before
        // the second child's.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            pending.push_back(&(*it)->object());
        }
    }
    if (receivers == 0) {
        runtime_->log().error("BroadcastMessage " + std::string(name) + " has no receiver on '" +
                              name_ + "'");
    }
    return receivers;
}

void Object::dontDestroyOnLoad() {
    Object& root = transform_.root().object();
    root.persistent_ = true;
}

}  // namespace engine
