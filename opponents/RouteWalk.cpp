/*
 * Per-frame steps of a route walk: reachWaypoint tests for arrival and headFor steers the agent.
 */
#include "opponents/RouteWalk.h"

#include "engine/core/Object.h"
#include "engine/nav/NavMeshAgent.h"
#include "opponents/WaypointGroup.h"

namespace game {

bool reachWaypoint(WaypointGroup& route, const engine::Object& point, engine::Vec3 position,
                   float reach, bool& latch, int& waypointNumber) {
    const bool inside = engine::distance(point.transform().position(), position) < reach;
    if (inside) latch = true;
    if (!latch) return false;
    // An arrival sets and clears the latch within one call, so from outside the reach this line
    // runs only if the caller set it.
    waypointNumber = route.indexOf(&point);
    if (!inside) return false;
    latch = false;
    return true;
}

void headFor(engine::NavMeshAgent* agent, engine::Vec3 position, float speed) {
    if (!agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) return;
    agent->setDestination(position);
    agent->resume();
    agent->setSpeed(speed);
}

}  // namespace game
