/*
 * Keeps an object and its crowd agent in step both ways: prepareStep takes outside moves and
 * changed limits into the crowd before it advances, and followCrowd writes the resulting position
 * and heading back to the transform. A negative crowdIndex_ means there is no agent, and most
 * calls then do nothing or return a neutral value. target_ holds the requested point, so that
 * entering the crowd anew can plan towards it again.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {
namespace {

// Object moves smaller than this are taken for rounding in the transform, not for a move.
constexpr float kMovedSqr = 1e-6f;
// Squared speed, so turning stops below 0.01 metres per second, where the direction says little.
constexpr float kTurningSqr = 1e-4f;

}  // namespace

void NavMeshAgent::onEnable() {
    world_ = &runtime().system<NavigationWorld>();
    world_->addAgent(*this);
}

void NavMeshAgent::onDisable() {
    // A target left here would be routed again by the next enterCrowd.
    target_.reset();
    world_->removeAgent(*this);
}

bool NavMeshAgent::setDestination(Vec3 target) {
    if (!isOnNavMesh()) {
        runtime().log().warning("NavMeshAgent on '" + object().name() +
                                "': setDestination needs an enabled agent on the navigation mesh");
        return false;
    }
    // target_ changes only after the route succeeds, so on failure it still matches the path that
    // was kept.
    if (!crowd().route(crowdIndex_, target)) return false;
    target_ = target;
    pushMotion();
    return true;
}

Vec3 NavMeshAgent::destination() const {
    return hasPath() ? crowd().routeEnd(crowdIndex_) : transform().position();
}

void NavMeshAgent::resetPath() {
    target_.reset();
    if (isOnNavMesh()) crowd().clearRoute(crowdIndex_);
}

bool NavMeshAgent::hasPath() const {
    return isOnNavMesh() && crowd().hasRoute(crowdIndex_);
}

bool NavMeshAgent::pathPending() const {
    return isOnNavMesh() && crowd().routePending(crowdIndex_);
}

float NavMeshAgent::remainingDistance() const {
    return isOnNavMesh() ? crowd().remainingDistance(crowdIndex_) : 0;
}

std::vector<Vec3> NavMeshAgent::pathCorners() const {
    return isOnNavMesh() ? crowd().corners(crowdIndex_) : std::vector<Vec3>{};
}

bool NavMeshAgent::warp(Vec3 position) {
    if (!world_ || !isActiveAndEnabled()) return false;
    const bool wasOnMesh = isOnNavMesh();
    const Vec3 before = agentPlacedAt_;
    std::optional<Vec3> target = target_;
    leaveCrowd();
    // Cleared so that enterCrowd doesn't route to the old target from the new place; a failed warp
    // restores it first and then plans again from the old position.
    target_.reset();
    enterCrowd(position);
    if (isOnNavMesh()) return true;
    target_ = target;
    if (wasOnMesh) enterCrowd(before);
    return false;
}

void NavMeshAgent::setSpeed(float metresPerSecond) {
    speed_ = std::max(metresPerSecond, 0.0f);
    pushMotion();
}

void NavMeshAgent::setAcceleration(float metresPerSecondSquared) {
    acceleration_ = std::max(metresPerSecondSquared, 0.0f);
    pushMotion();
}

void NavMeshAgent::setRadius(float metres) {
    radius_ = std::max(metres, 0.0f);
    pushMotion();
}

void NavMeshAgent::setHeight(float metres) {
    height_ = std::max(metres, 0.01f);
    pushMotion();
}

Vec3 NavMeshAgent::velocity() const {
    return isOnNavMesh() ? crowd().velocity(crowdIndex_) : Vec3::zero();
}

void NavMeshAgent::enterCrowd(Vec3 position) {
    assert(!isOnNavMesh() && "the agent is in the crowd already");
    crowdIndex_ = world_->admit(position, motion());
    if (!isOnNavMesh()) return;
    // Without a route yet, this equals the motion given to admit. Once the target is routed,
    // pushMotion sends the braking limit if that lowers the speed.
    pushed_ = motion();
    placeObject(crowd().position(crowdIndex_));
    if (target_ && !crowd().route(crowdIndex_, *target_)) target_.reset();
    pushMotion();
}

void NavMeshAgent::leaveCrowd() {
    if (!isOnNavMesh()) return;
    crowd().remove(crowdIndex_);
    crowdIndex_ = -1;
}

void NavMeshAgent::prepareStep() {
    if (!isOnNavMesh()) return;
    Vec3 here = transform().position();
    // Compared with the position read back after placing, not the one written. Re-entering keeps
    // target_, so the path is planned again from the new place.
    if ((here - objectPlacedAt_).sqrLength() > kMovedSqr) {
        leaveCrowd();
        enterCrowd(here);
    }
    // Needed even when no setter ran, since the allowed speed falls as the remaining distance
    // shrinks.
    pushMotion();
}

void NavMeshAgent::followCrowd(float deltaTime) {
    if (!isOnNavMesh()) return;
    Vec3 position = crowd().position(crowdIndex_);
    if (position != agentPlacedAt_) placeObject(position);
    if (updateRotation_) turnTowards(crowd().velocity(crowdIndex_), deltaTime);
}

NavCrowd& NavMeshAgent::crowd() const {
    assert(world_ && world_->crowd() && "only agents on the mesh reach the crowd");
    return *world_->crowd();
}

void NavMeshAgent::setStopped(bool stopped) {
    isStopped_ = stopped;
    pushMotion();
}

// A stopped agent is one whose top speed is zero: the crowd brakes it at its acceleration and
// keeps its path for when it may walk on. Before the stopping distance the top speed falls so
// that braking at the agent's acceleration ends right there.
float NavMeshAgent::allowedSpeed() const {
    if (isStopped_) return 0;
    if (stoppingDistance_ <= 0 || !hasPath()) return speed_;
    // With acceleration 8, 0.25 m ahead allows sqrt(2 * 8 * 0.25) = 2 m/s, while 1 m allows 4,
    // capped by speed_. Inside the stopping distance the clamp gives 0 and keeps the root valid.
    float ahead = std::max(remainingDistance() - stoppingDistance_, 0.0f);
    return std::min(speed_, std::sqrt(2 * acceleration_ * ahead));
}

NavAgentMotion NavMeshAgent::motion() const {
    return {radius_, height_, allowedSpeed(), acceleration_};
}

void NavMeshAgent::pushMotion() {
    if (!isOnNavMesh()) return;
    NavAgentMotion wanted = motion();
    // setMotion wakes a parked agent, so sending equal values would undo the crowd's parking of
    // standing agents.
    if (wanted == pushed_) return;
    crowd().setMotion(crowdIndex_, wanted);
    pushed_ = wanted;
}

void NavMeshAgent::placeObject(Vec3 agentPosition) {
    transform().setPosition(agentPosition);
    agentPlacedAt_ = agentPosition;
    objectPlacedAt_ = transform().position();
}

void NavMeshAgent::turnTowards(Vec3 velocity, float deltaTime) {
    // Height is dropped so that slopes don't tilt the object. At 120 degrees per second, a 0.02 s
    // frame turns it by at most 2.4 degrees.
    Vec3 heading{velocity.x, 0, velocity.z};
    if (heading.sqrLength() < kTurningSqr) return;
    Quat now = transform().rotation();
    Quat turned = Quat::rotateTowards(now, Quat::lookRotation(heading), angularSpeed_ * deltaTime);
    if (turned != now) transform().setRotation(turned);
}

}  // namespace engine
