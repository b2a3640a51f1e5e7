/*
 * Turns an object's children into an indexed route. Lookups go through points, which collects the
 * children on first use, so they work before awake has run.
 */
#include "opponents/WaypointGroup.h"

#include <algorithm>

namespace game {

void WaypointGroup::awake() {
    collect();
}

void WaypointGroup::start() {
    collect();
}

void WaypointGroup::collect() {
    myTransform = &transform();
    // Collecting runs more than once, and without the clear the children would be listed twice.
    wayPoints.clear();
    for (engine::Transform* child : transform().children()) wayPoints.emplace_back(child->object());
    collected_ = true;
}

const std::vector<engine::Ref<engine::Object>>& WaypointGroup::points() {
    if (!collected_) collect();
    return wayPoints;
}

engine::Object* WaypointGroup::point(int index) {
    const auto& all = points();
    if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
    return all[static_cast<std::size_t>(index)].get();
}

int WaypointGroup::indexOf(const engine::Object* target) {
    const auto& all = points();
    auto found = std::find_if(all.begin(), all.end(),
                              [target](const auto& p) { return target && p.get() == target; });
    return found == all.end() ? -1 : static_cast<int>(found - all.begin());
}

engine::Object* WaypointGroup::nextBackAndForth(int current, bool& countBackwards) {
    const int count = static_cast<int>(points().size());
    // The turns below need a neighbour: with a single point they would ask for index -1 or 1 and
    // get nullptr.
    if (count <= 1) return point(0);
    if (!countBackwards) {
        if (current < count - 1) return point(current + 1);
        // At the last point the direction flips before stepping: with 3 points and current 2, the
        // answer is point 1.
        countBackwards = true;
        return point(current - 1);
    }
    if (current > 0) return point(current - 1);
    countBackwards = false;
    return point(1);
}

}  // namespace game
