/*
 * Hands a hit's damage to the receiving components found from its collider, which must be set. The
 * prop rule searches up through the parents, the player rule only the hit object.
 */
#include "kit/DefaultHitRules.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "kit/BreakableObject.h"
#include "kit/ExplosiveObject.h"
#include "kit/FallingObject.h"
#include "kit/LeanColliderReceiver.h"
#include "kit/MineObject.h"
#include "kit/PlayerDamageReceiver.h"

namespace kit {

void propHitRule(const Hit& hit) {
    const engine::Object& target = hit.collider->object();
    // Separate from the chain below, so a prop that is both falling and breakable loses the damage
    // in both components.
    if (auto* falling = target.getComponentInParent<FallingObject>()) {
        falling->applyDamage(hit.damage);
    }
    if (auto* breakable = target.getComponentInParent<BreakableObject>()) {
        breakable->applyDamage(hit.damage);
    } else if (auto* explosive = target.getComponentInParent<ExplosiveObject>()) {
        explosive->applyDamage(hit.damage);
    } else if (auto* mine = target.getComponentInParent<MineObject>()) {
        mine->applyDamage(hit.damage);
    }
}

void playerHitRule(const Hit& hit) {
    const engine::Object& target = hit.collider->object();
    if (auto* player = target.getComponent<PlayerDamageReceiver>()) {
        // A hit without an attacker, such as a blast with no source, passes null here.
        player->applyDamage(hit.damage, hit.attacker ? &hit.attacker->transform() : nullptr, false);
    }
    // Not an alternative to the receiver above: an object carrying both gets both calls.
    if (auto* lean = target.getComponent<LeanColliderReceiver>()) {
        lean->applyDamage(hit.damage);
    }
}

}  // namespace kit
