/*
 * Stores placement relative to the parent and derives world values up the parent chain, caching
 * them against a stamp. Changes to local values end in moved, which takes a new placement version
 * and queues the transform if its subtree is watched. Re-parenting also carries the watch counts
 * from the old ancestors to the new ones.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeInternals.h"

namespace engine {

namespace {
Vec3 divide(Vec3 a, Vec3 b) {
    // An axis with zero scale gives 0 instead of infinity or NaN.
    auto safe = [](float n, float d) { return d == 0 ? 0.0f : n / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

const Transform::World& Transform::world() const {
    const std::uint64_t stamp = placementStamp();
    // The stamp is the newest version in the chain: with this transform changed at 5 and its
    // parent at 7 it is 7, so values kept at 5 are worked out again.
    if (stamp == worldAt_) return world_;
    if (parent_) {
        const World& up = parent_->world();
        // Scale, then rotate, then offset. An unrotated parent at x 10 with scale 2 puts local x 1
        // at world x 12.
        world_ = {up.position + up.rotation * scale(up.scale, localPosition_),
                  up.rotation * localRotation_, scale(up.scale, localScale_)};
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    worldAt_ = stamp;
    return world_;
}

Vec3 Transform::position() const {
    return world().position;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    moved();
}

Quat Transform::rotation() const {
    return world().rotation;
}

void Transform::setRotation(Quat world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    setLocalRotation(parent_ ? parent_->rotation().inverse() * world : world);
}

Vec3 Transform::lossyScale() const {
    return world().scale;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const World& here = world();
    return here.position + here.rotation * scale(here.scale, local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // Undoes transformPoint in reverse order: for the parent above, (12 - 10) / 2 gives back 1.
    return divide(rotation().inverse() * (world - position()), lossyScale());
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 direction = worldTarget - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (direction.sqrLength() < 1e-12f) return;
    setRotation(Quat::lookRotation(direction, worldUp));
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat turn = Quat::angleAxis(degrees, axis);
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->isChildOf(*this))) return;  // would make a cycle
    // Read while the old chain is still in place.
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    // The count walks up from parent_, so the old ancestors must give up this subtree's watches
    // before the pointer changes, and the new ones gain them after.
    countWatchesUpward(-static_cast<std::int64_t>(watchesInSubtree_));
    parent_ = parent;
    countWatchesUpward(watchesInSubtree_);
    if (parent_) parent_->children_.push_back(this);
    // Stamped before anything reads a world value through the new chain: a kept world value
    // below here would otherwise pass for current when this transform's own stamp was the
    // newest in both chains.
    moved();
    if (keepWorld) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // Exact per axis unless the new parent's scale there is 0, which gives 0.
        setLocalScale(parent_ ? divide(worldScale, parent_->lossyScale()) : worldScale);
    }
    owner_->parentChanged();
}

void Transform::moved() {
    Runtime& runtime = owner_->runtime();
    RuntimeInternals::notePlacementChanged(runtime);
    // Read after the change is noted, so the stamp is the new version.
    movedAt_ = runtime.placementVersion();
    // The flag keeps several moves from queuing the transform twice.
    if (watchesInSubtree_ > 0 && !queuedMove_) {
        queuedMove_ = true;
        RuntimeInternals::queueWatchedMove(runtime, *this);
    }
}

void Transform::addWatch() {
    ++watchesHere_;
    ++watchesInSubtree_;
    countWatchesUpward(1);
}

void Transform::removeWatch() {
    --watchesHere_;
    --watchesInSubtree_;
    countWatchesUpward(-1);
}

// The ancestors' subtree counts follow a change of this subtree's watches.
void Transform::countWatchesUpward(std::int64_t change) {
    if (change == 0) return;
    for (Transform* t = parent_; t; t = t->parent_) {
        // The sum is done in signed 64 bits, so a negative change subtracts properly before the
        // cast.
        t->watchesInSubtree_ = static_cast<std::uint32_t>(t->watchesInSubtree_ + change);
    }
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name wins and there is no going back: if two are called Panel
        // and only the second has a Button, "Panel/Button" is not found.
        for (Transform* child : at->children_) {
            if (child->owner_->name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        // A trailing slash leaves an empty path and ends the search, so "Panel/" finds Panel; an
        // empty path finds this transform.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (Transform* t = parent_; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

std::size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                    siblings.begin());
}

void Transform::setSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The index counts after removal and is capped at the end: in A, B, C, moving A to 1 gives B,
    // A, C, and to 99 gives B, C, A.
    siblings.insert(
        siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

}  // namespace engine
