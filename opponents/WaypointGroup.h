#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// A route: the child objects of its object, first child first. Enemies and hostages walk it.
class WaypointGroup : public engine::Component {
public:
    // Only for drawing the route in an editor.
    bool drawWaypoints = true;
    std::vector<engine::Ref<engine::Object>> wayPoints;
    engine::Transform* myTransform = nullptr;

    // Collected when the route is created, because the enable hook of a walker created before
    // the route asks for the points before the route's own first frame.
    void awake() override;
    // Collected again: children added after creation belong to the route too.
    void start() override;

    // The points, collected first if the route has not done so yet.
    const std::vector<engine::Ref<engine::Object>>& points();
    // Point `index`, or nullptr when the route has no such point.
    engine::Object* point(int index);
    // Index of `point` in the route; -1 when it is not one of its points.
    int indexOf(const engine::Object* point);
    // The point after `current` on a walk back and forth along the route, turning at either
    // end; `countBackwards` holds the walker's direction. A route of one point always answers
    // that point; an empty route answers nullptr.
    engine::Object* nextBackAndForth(int current, bool& countBackwards);

private:
    void collect();
    bool collected_ = false;
};

}  // namespace game
