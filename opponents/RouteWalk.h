#pragma once

#include "engine/core/Math.h"

namespace engine {
class NavMeshAgent;
class Object;
}  // namespace engine

namespace game {

class WaypointGroup;

// The walk along a route that enemies and hostages share.

// One frame of a walker at `position` heading for `point` of `route`. Coming within `reach`
// of the point sets `latch`; while it is set, `waypointNumber` follows the point's index in
// the route. True on the frame the walker is at the point with the latch set, which clears it:
// the walker then pauses there and picks its next point.
bool reachWaypoint(WaypointGroup& route, const engine::Object& point, engine::Vec3 position,
                   float reach, bool& latch, int& waypointNumber);

// Sends the walker's agent to `position` at `speed`; an agent that is off, disabled or off the
// navigation mesh stays where it is.
void headFor(engine::NavMeshAgent* agent, engine::Vec3 position, float speed);

}  // namespace game
