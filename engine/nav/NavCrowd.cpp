#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>

namespace engine {
namespace {

// The longest path a corridor keeps; DetourCrowd sizes its corridors the same.
constexpr int kMaxPath = 256;
constexpr int kMaxCorners = kMaxPath;

Vec3 toVec3(const float* p) {
    return {p[0], p[1], p[2]};
}

dtCrowdAgentParams agentParams(const NavAgentMotion& motion) {
    dtCrowdAgentParams params{};
    params.radius = motion.radius;
    params.height = motion.height;
    params.maxAcceleration = motion.acceleration;
    params.maxSpeed = motion.speed;
    params.collisionQueryRange = motion.radius * 12;
    params.pathOptimizationRange = motion.radius * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    return params;
}

// Middle quality of DetourCrowd's sampling: smooth enough for walkers, cheap for a thousand.
dtObstacleAvoidanceParams avoidanceParams() {
    dtObstacleAvoidanceParams params{};
    params.velBias = 0.5f;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    params.adaptiveDivs = 5;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 2;
    return params;
}

bool planning(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// The whole straight path from the agent to the end of its corridor, x, y, z per corner.
std::vector<float> allCorners(dtCrowdAgent& ag, dtNavMeshQuery& planner,
                              const dtQueryFilter& filter) {
    std::vector<float> verts(std::size_t{3} * kMaxCorners);
    std::array<unsigned char, kMaxCorners> flags;
    std::array<dtPolyRef, kMaxCorners> polys;
    int count = ag.corridor.findCorners(verts.data(), flags.data(), polys.data(), kMaxCorners,
                                        &planner, &filter);
    verts.resize(std::size_t{3} * static_cast<std::size_t>(count));
    return verts;
}

float pathLength(Vec3 from, const float* corners, std::size_t count) {
    float length = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Vec3 corner = toVec3(&corners[3 * i]);
        length += distance(from, corner);
        from = corner;
    }
    return length;
}

}  // namespace

std::unique_ptr<NavCrowd> NavCrowd::create(dtNavMesh& mesh, dtNavMeshQuery& planner, int capacity,
                                           float maxAgentRadius) {
    CrowdPtr crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, maxAgentRadius, &mesh)) return nullptr;
    dtObstacleAvoidanceParams avoidance = avoidanceParams();
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    return std::make_unique<NavCrowd>(std::move(crowd), planner, capacity);
}

NavCrowd::NavCrowd(CrowdPtr crowd, dtNavMeshQuery& planner, int capacity)
    : crowd_(std::move(crowd)),
      planner_(&planner),
      capacity_(capacity),
      parked_(static_cast<std::size_t>(capacity), 0) {}

int NavCrowd::add(Vec3 position, const NavAgentMotion& motion) {
    if (full()) return -1;
    dtPolyRef ref = 0;
    float nearest[3];
    planner_->findNearestPoly(&position.x, &kSnapExtents.x, &filter(), &ref, nearest);
    if (!ref) return -1;
    dtCrowdAgentParams params = agentParams(motion);
    int agent = crowd_->addAgent(nearest, &params);
    if (agent >= 0) ++size_;
    return agent;
}

void NavCrowd::remove(int agent) {
    wake(agent);
    crowd_->removeAgent(agent);
    --size_;
}

void NavCrowd::setMotion(int agent, const NavAgentMotion& motion) {
    dtCrowdAgentParams params = agentParams(motion);
    wake(agent);
    crowd_->updateAgentParameters(agent, &params);
}

// Does at once what DetourCrowd's own request would do over the next frames: the agent's
// corridor gets the whole path and its corners, and the target stays the requested point so
// the crowd carries on re-planning a partial path as it nears its end.
bool NavCrowd::route(int agent, Vec3 destination) {
    dtCrowdAgent* ag = &wake(agent);
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    dtPolyRef targetRef = 0;
    float target[3];
    planner_->findNearestPoly(&destination.x, &kSnapExtents.x, &filter(), &targetRef, target);
    if (!targetRef) return false;
    std::array<dtPolyRef, kMaxPath> path;
    int count = 0;
    planner_->findPath(ag->corridor.getFirstPoly(), targetRef, ag->npos, target, &filter(),
                       path.data(), &count, kMaxPath);
    if (count == 0) return false;
    float end[3];
    dtVcopy(end, target);
    if (path[count - 1] != targetRef)
        planner_->closestPointOnPoly(path[count - 1], target, end, nullptr);
    ag->corridor.setCorridor(end, path.data(), count);
    ag->boundary.reset();
    ag->partial = path[count - 1] != targetRef;
    ag->targetRef = targetRef;
    dtVcopy(ag->targetPos, target);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->ncorners = ag->corridor.findCorners(ag->cornerVerts, ag->cornerFlags, ag->cornerPolys,
                                            DT_CROWDAGENT_MAX_CORNERS, planner_, &filter());
    return true;
}

void NavCrowd::clearRoute(int agent) {
    dtCrowdAgent* ag = &wake(agent);
    crowd_->resetMoveTarget(agent);
    ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
    ag->ncorners = 0;
}

bool NavCrowd::hasRoute(int agent) const {
    unsigned char state = crowd_->getAgent(agent)->targetState;
    return state == DT_CROWDAGENT_TARGET_VALID || planning(state);
}

Vec3 NavCrowd::routeEnd(int agent) const {
    return toVec3(crowd_->getAgent(agent)->corridor.getTarget());
}

bool NavCrowd::routePending(int agent) const {
    return planning(crowd_->getAgent(agent)->targetState);
}

float NavCrowd::remainingDistance(int agent) {
    if (!hasRoute(agent)) return 0;
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent);
    Vec3 from = toVec3(ag->npos);
    if (ag->ncorners == 0) return 0;
    // The crowd's own few corners suffice when they reach the end of the path.
    if (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) {
        return pathLength(from, ag->cornerVerts, static_cast<std::size_t>(ag->ncorners));
    }
    std::vector<float> all = allCorners(*ag, *planner_, filter());
    return pathLength(from, all.data(), all.size() / 3);
}

std::vector<Vec3> NavCrowd::corners(int agent) {
    if (!hasRoute(agent)) return {};
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent);
    std::vector<float> all = allCorners(*ag, *planner_, filter());
    std::vector<Vec3> result{toVec3(ag->npos)};
    for (std::size_t i = 0; i < all.size(); i += 3) result.push_back(toVec3(&all[i]));
    return result;
}

Vec3 NavCrowd::position(int agent) const {
    return toVec3(crowd_->getAgent(agent)->npos);
}

Vec3 NavCrowd::velocity(int agent) const {
    return toVec3(crowd_->getAgent(agent)->vel);
}

// An agent that stands still and may not move (top speed zero, or no path) has nothing to
// steer. The crowd steers, avoids and resolves only walking agents, but it puts every active
// agent in its proximity grid, so an agent marked as not walking still blocks and is avoided by
// the agents that walk, at the cost of one grid entry. Nothing the crowd does to an agent that
// is not walking changes what made it stand, so it stays parked until a call here changes its
// path or motion (wake), and the agents parked earlier are not looked at again.
void NavCrowd::update(float deltaTime) {
    const int slots = crowd_->getAgentCount();
    for (int i = 0; i < slots; ++i) {
        auto& parked = parked_[static_cast<std::size_t>(i)];
        if (parked) continue;
        dtCrowdAgent* ag = crowd_->getEditableAgent(i);
        if (!ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING || !standingStill(*ag))
            continue;
        ag->state = DT_CROWDAGENT_STATE_INVALID;
        parked = 1;
    }
    crowd_->update(deltaTime, nullptr);
}

dtCrowdAgent& NavCrowd::wake(int agent) {
    dtCrowdAgent& ag = *crowd_->getEditableAgent(agent);
    auto& parked = parked_[static_cast<std::size_t>(agent)];
    if (parked) {
        ag.state = DT_CROWDAGENT_STATE_WALKING;
        parked = 0;
    }
    return ag;
}

bool NavCrowd::standingStill(const dtCrowdAgent& ag) {
    const bool mayMove = ag.params.maxSpeed > 0 && ag.targetState != DT_CROWDAGENT_TARGET_NONE;
    return !mayMove && dtVlenSqr(ag.vel) == 0 && dtVlenSqr(ag.dvel) == 0;
}

const dtQueryFilter& NavCrowd::filter() const {
    return *crowd_->getFilter(0);
}

}  // namespace engine
