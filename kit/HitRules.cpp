/*
 * Keeps one callable per physics layer in a fixed array and runs the one that matches the layer of
 * the hit collider's object.
 */
#include "kit/HitRules.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "kit/DefaultHitRules.h"
#include "kit/PhysicsLayers.h"

namespace kit {

namespace {
// Guards the array index, so setRule ignores an out-of-range layer and hasRule reports no rule for
// it.
bool validLayer(int layer) {
    return layer >= 0 && layer < engine::LayerMask::kLayerCount;
}
}  // namespace

HitRules::HitRules() {
    setRule(layers::kProps, propHitRule);
    setRule(layers::kPlayer, playerHitRule);
    setRule(layers::kPlayerLean, playerHitRule);
}

void HitRules::setRule(int layer, Rule rule) {
    if (validLayer(layer)) rules_[static_cast<std::size_t>(layer)] = std::move(rule);
}

bool HitRules::hasRule(int layer) const {
    return validLayer(layer) && static_cast<bool>(rules_[static_cast<std::size_t>(layer)]);
}

bool HitRules::dispatch(const Hit& hit) const {
    if (!hit.collider) return false;
    const int layer = hit.collider->object().layer();
    // Calling an empty std::function would throw, so the rule is checked first.
    if (!hasRule(layer)) return false;
    rules_[static_cast<std::size_t>(layer)](hit);
    return true;
}

}  // namespace kit
