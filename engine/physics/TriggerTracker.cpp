/*
 * Turns one physics step's contact manifolds into trigger entries. collect builds a fresh set of
 * touching pairs, and note queues an entry for a pair absent from the previous set. The fresh set
 * then replaces touching_, so a pair that parted counts as new when it meets again.
 */
#include "engine/physics/TriggerTracker.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/CollisionOwner.h"

namespace engine {

void TriggerTracker::collect(btDispatcher& dispatcher) {
    std::set<Pair> touching;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject& first = *manifold.getBody0();
        const btCollisionObject& second = *manifold.getBody1();
        bool firstIsTrigger = isTriggerObject(first);
        // Equal flags mean two triggers or two non-triggers, and neither makes an entry.
        if (firstIsTrigger == isTriggerObject(second)) continue;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > 0) continue;
            Collider* a = colliderOf(first, point.m_index0);
            Collider* b = colliderOf(second, point.m_index1);
            if (firstIsTrigger) {
                note(a, b, touching);
            } else {
                note(b, a, touching);
            }
        }
    }
    touching_ = std::move(touching);
}

void TriggerTracker::note(Collider* trigger, Collider* other, std::set<Pair>& touching) {
    if (!trigger || !other) return;
    if (!other->body_ && !other->moved_ && !trigger->moved_) return;
    Pair pair{trigger, other};
    // A failed insert means another contact point already gave this pair; the touching_ lookup
    // drops pairs known from the previous step.
    if (!touching.insert(pair).second || touching_.count(pair) != 0) return;
    entries_.push_back({trigger, other});
}

void TriggerTracker::forget(const Collider& collider) {
    std::erase_if(touching_, [&](const Pair& pair) {
        return pair.first == &collider || pair.second == &collider;
    });
}

}  // namespace engine
