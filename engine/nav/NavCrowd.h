#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/DetourHandles.h"
#include "engine/nav/NavAgentMotion.h"

class dtQueryFilter;
struct dtCrowdAgent;

namespace engine {

// The agents walking one navigation mesh, on a DetourCrowd, addressed by crowd index.
// Destinations are planned at once rather than over later frames, so the path and the
// remaining distance are known the moment a destination is set.
class NavCrowd {
public:
    // Half extents of the box searched for the mesh around a position or destination, metres.
    static constexpr Vec3 kSnapExtents{2, 4, 2};

    // `planner` must outlive the crowd; both belong to `mesh`. Null if Detour refuses.
    static std::unique_ptr<NavCrowd> create(dtNavMesh& mesh, dtNavMeshQuery& planner, int capacity,
                                            float maxAgentRadius);
    NavCrowd(CrowdPtr crowd, dtNavMeshQuery& planner, int capacity);

    int capacity() const { return capacity_; }
    int size() const { return size_; }
    bool full() const { return size_ >= capacity_; }

    // The new agent's index, placed at the mesh point nearest `position`; -1 when no mesh is
    // within kSnapExtents or the crowd is full.
    int add(Vec3 position, const NavAgentMotion& motion);
    void remove(int agent);
    void setMotion(int agent, const NavAgentMotion& motion);

    // Plans the path from the agent to the mesh point nearest `destination`; a destination
    // that cannot be reached gets the path to the nearest reachable point. False (and the old
    // path kept) when no mesh is near the destination.
    bool route(int agent, Vec3 destination);
    // Drops the path; the agent slows to a halt.
    void clearRoute(int agent);
    bool hasRoute(int agent) const;
    // The mesh point the path leads to (or its nearest reachable point).
    Vec3 routeEnd(int agent) const;
    // The crowd is re-planning a path that became invalid.
    bool routePending(int agent) const;
    // Along the path to its end, metres; 0 without a path.
    float remainingDistance(int agent);
    // The agent's position followed by the corners of its path; empty without a path.
    std::vector<Vec3> corners(int agent);

    Vec3 position(int agent) const;
    Vec3 velocity(int agent) const;
    // Agents standing still cost (almost) nothing here, yet still block the others.
    void update(float deltaTime);
    // DetourCrowd itself, for measuring it bare: agents parked here read as not walking there.
    dtCrowd& native() { return *crowd_; }

private:
    const dtQueryFilter& filter() const;
    static bool standingStill(const dtCrowdAgent& agent);
    // The agent, walking again for the crowd if it was parked.
    dtCrowdAgent& wake(int agent);

    CrowdPtr crowd_;
    dtNavMeshQuery* planner_;
    int capacity_;
    int size_ = 0;
    // Per crowd index: marked as not walking so that the crowd does not steer it.
    std::vector<unsigned char> parked_;
};

}  // namespace engine
