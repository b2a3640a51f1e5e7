/*
 * Works out what the canvas groups on an object and its ancestors allow together. One upward walk
 * visits the enabled groups, and the queries fold them into a product or a logical and. They start
 * from 1 or true, which is also the answer for an object without groups.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

namespace {

// Calls `visit` for each enabled group from `object` upwards until one ignores its parents.
template <class F>
void walkGroups(const Object& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : t->object().getComponents<CanvasGroup>()) {
            // A disabled group is skipped whole, so its ignoreParentGroups does not end the walk
            // either.
            if (!group->enabled()) continue;
            visit(*group);
            // Only noted here, so that the remaining groups on the same object still count.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::setAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::combinedAlpha(const Object& object) {
    float alpha = 1;
    walkGroups(object, [&](const CanvasGroup& group) { alpha *= group.alpha(); });
    return alpha;
}

bool CanvasGroup::allowsInteraction(const Object& object) {
    bool allowed = true;
    walkGroups(object, [&](const CanvasGroup& group) { allowed = allowed && group.interactable; });
    return allowed;
}

bool CanvasGroup::allowsRaycasts(const Object& object) {
    bool allowed = true;
    walkGroups(object,
               [&](const CanvasGroup& group) { allowed = allowed && group.blocksRaycasts; });
    return allowed;
}

}  // namespace engine
