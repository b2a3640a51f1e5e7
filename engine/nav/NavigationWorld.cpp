/*
 * Owns the navigation mesh of a runtime together with the query and the crowd that work on it, and
 * keeps the list of agents. rebuild collects the geometry, takes the mesh from the cache or builds
 * and stores it, then sets up the query and the crowd and lets the agents in. advance moves the
 * crowd one step. The crowd depends on the query and the mesh, so they are made in the order mesh,
 * query, crowd and dropped in reverse.
 */
#include "engine/nav/NavigationWorld.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Prefetch.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshFile.h"

namespace engine {
namespace {

constexpr std::size_t kInitialCapacity = 64;
constexpr int kQueryNodes = 4096;
// Longer searches are cut to this, which keeps Detour's integer bounds meaningful.
constexpr float kMaxSampleDistance = 10000;

}  // namespace

NavigationWorld::NavigationWorld(Runtime& runtime) : runtime_(runtime), cache_(runtime.log()) {}

NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::advance(float deltaTime) {
    if (!crowd_ || deltaTime <= 0) return;
    // Agents are visited twice around one shared update, so every agent has prepared before the
    // crowd moves and every agent follows a finished step.
    visitPrefetched(agents_, [](NavMeshAgent* agent) { agent->prepareStep(); });
    crowd_->update(deltaTime);
    visitPrefetched(agents_, [deltaTime](NavMeshAgent* agent) { agent->followCrowd(deltaTime); });
}

void NavigationWorld::rebuild() {
    // Dropping the old mesh first means that a rebuild that fails leaves no mesh at all, not one
    // for a layout that is gone.
    dropMesh();
    NavBuildInput input;
    for (NavGeometry* geometry : runtime_.findObjectsOfType<NavGeometry>()) {
        if (geometry->isActiveAndEnabled()) geometry->appendTo(input);
    }
    cache_.setFolder(runtime_.state<NavCacheSettings>().folder);
    const NavMeshKey key = NavMeshKey::of(input, settings_);
    // Empty input skips the cache and goes to the builder, which returns null without an error, so
    // the function ends without a warning.
    mesh_ = input.empty() ? nullptr : cache_.find(key);
    if (!mesh_) {
        NavMeshBuilder builder(settings_);
        mesh_ = builder.build(input);
        if (!mesh_) {
            if (!builder.error().empty()) {
                runtime_.log().warning("Navigation mesh not built: " + builder.error());
            }
            return;
        }
        cache_.store(key, *mesh_);
    }
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
        runtime_.log().error("Navigation mesh query could not be set up");
        dropMesh();
        return;
    }
    // Capacity is a power of two and at least 64: 10 agents get 64 places and 100 agents get 128.
    makeCrowd(static_cast<int>(std::max(kInitialCapacity, std::bit_ceil(agents_.size()))));
    admitAll();
}

NavHit NavigationWorld::samplePosition(Vec3 point, float maxDistance, int areaMask) const {
    bool finite = std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
    // The negated test turns away a NaN distance as well as a negative one.
    if (!query_ || !finite || !(maxDistance >= 0)) return {};
    float reach = std::min(maxDistance, kMaxSampleDistance);
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask));
    float extents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    Vec3 nearest;
    query_->findNearestPoly(&point.x, extents, &filter, &ref, &nearest.x);
    // The search box reaches further along its diagonals than the distance allows.
    if (!ref || distance(point, nearest) > maxDistance) return {};
    return {nearest, true};
}

void NavigationWorld::addAgent(NavMeshAgent& agent) {
    // Without a crowd the agent is only listed, and admitAll lets it in after the next successful
    // rebuild.
    agents_.push_back(&agent);
    if (crowd_) agent.enterCrowd(agent.transform().position());
}

void NavigationWorld::removeAgent(NavMeshAgent& agent) {
    agent.leaveCrowd();
    std::erase(agents_, &agent);
}

int NavigationWorld::admit(Vec3 position, const NavAgentMotion& motion) {
    if (!crowd_) return -1;
    if (crowd_->full()) growCrowd();
    // Growing replaces the crowd and can fail, which leaves crowd_ null, so it is tested again
    // here.
    return crowd_ ? crowd_->add(position, motion) : -1;
}

void NavigationWorld::dropMesh() {
    // Agents leave while the crowd still exists, so none of them keeps a place in a crowd that has
    // been destroyed.
    for (NavMeshAgent* agent : agents_) agent->leaveCrowd();
    crowd_.reset();
    query_.reset();
    mesh_.reset();
}

void NavigationWorld::makeCrowd(int capacity) {
    crowd_ = NavCrowd::create(*mesh_, *query_, capacity, settings_.agentRadius);
    if (!crowd_) runtime_.log().error("Navigation crowd could not be set up");
}

// DetourCrowd has a fixed size: a bigger one takes over and every agent re-enters it where it
// stands, keeping its destination but starting again from rest.
void NavigationWorld::growCrowd() {
    std::vector<NavMeshAgent*> walking;
    // Whether an agent was on the mesh has to be noted before it leaves the crowd. Those that were
    // off it are not entered again here.
    for (NavMeshAgent* agent : agents_) {
        if (agent->isOnNavMesh()) walking.push_back(agent);
        agent->leaveCrowd();
    }
    // The old capacity is read before makeCrowd replaces the crowd, so 64 places become 128.
    makeCrowd(crowd_->capacity() * 2);
    for (NavMeshAgent* agent : walking) agent->enterCrowd(agent->transform().position());
}

void NavigationWorld::admitAll() {
    for (NavMeshAgent* agent : agents_) {
        agent->enterCrowd(agent->transform().position());
        if (!agent->isOnNavMesh()) {
            runtime_.log().warning("NavMeshAgent on '" + agent->object().name() +
                                   "' is not near the navigation mesh");
        }
    }
}

}  // namespace engine
