#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Component;
class Object;

// Placement of an object in its parent's space. World values are derived from the chain of
// parents and kept until this transform or an ancestor moves, so they are never stale.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        moved();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat r) {
        localRotation_ = r.normalized();
        moved();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        moved();
    }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    // Product of the scales up the chain (no shear).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    void lookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());
    void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }
    // Rotates by Euler angles in local space.
    void rotate(Vec3 degrees) { setLocalRotation(localRotation_ * Quat::euler(degrees)); }
    void rotateAround(Vec3 point, Vec3 axis, float degrees);

    // Changes whenever this transform's world placement may have changed (it or an ancestor
    // moved or was re-parented), so a cache of something derived from it can tell in a few
    // steps up the chain whether it is still good.
    std::uint64_t placementStamp() const {
        return parent_ ? std::max(movedAt_, parent_->placementStamp()) : movedAt_;
    }

    // A service that mirrors placements (physics) watches the transforms it mirrors, once per
    // thing mirrored. A move of a transform with a watch on it or below it queues that transform
    // once, until the service takes the queue (RuntimeInternals::takeWatchedMoves) and looks
    // through the queued subtrees, so it visits only what moved.
    void addWatch();
    void removeWatch();
    std::uint32_t watchesHere() const { return watchesHere_; }
    std::uint32_t watchesInSubtree() const { return watchesInSubtree_; }
    // The watching service's first watcher here; only the physics world watches, and only with
    // colliders, which chain any others themselves.
    Component* watcher() const { return watcher_; }
    void setWatcher(Component* watcher) { watcher_ = watcher; }

    Transform* parent() const { return parent_; }
    Transform& root();
    // Keeps the world placement when `keepWorld` is true, else keeps the local values.
    void setParent(Transform* parent, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    Transform& child(std::size_t index) const { return *children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    // A slash-separated path of child names ("Panel/Button"), active or not; nullptr if absent.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);

private:
    friend class Object;
    friend class Runtime;
    // Tells the runtime that some world placement changed (see Runtime::placementVersion).
    void moved();
    void countWatchesUpward(std::int64_t change);

    struct World {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    // Worked out again from the parent's only when the placement stamp has changed since: the
    // same sums in the same order as the chain itself, so the values are the same to the bit.
    const World& world() const;

    static constexpr std::uint64_t kNoWorld = ~std::uint64_t{0};

    // What a world read needs comes first, together.
    Transform* parent_ = nullptr;
    std::uint64_t movedAt_ = 0;  // the runtime's placement version of the last change here
    mutable std::uint64_t worldAt_ = kNoWorld;  // the placement stamp world_ was worked out at
    mutable World world_;
    Object* owner_;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    Component* watcher_ = nullptr;
    std::uint32_t watchesHere_ = 0;
    std::uint32_t watchesInSubtree_ = 0;  // here and in every descendant
    bool queuedMove_ = false;             // in the runtime's queue of watched moves
};

}  // namespace engine
