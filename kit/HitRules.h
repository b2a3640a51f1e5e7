#pragma once

#include <array>
#include <functional>

#include "engine/physics/LayerMask.h"
#include "kit/Hit.h"

namespace kit {

// What a hit does, by the layer of the hit collider's object: runtime.state<HitRules>(). The
// kit's own rules serve props on the prop layer and the player on the player layers; the game sets
// the rules of its layers when its scene starts (setting a layer again replaces its rule; an empty
// rule removes it). A hit on a layer without a rule does nothing beyond the impact effect the
// weapon already showed.
class HitRules {
public:
    using Rule = std::function<void(const Hit&)>;

    HitRules();

    void setRule(int layer, Rule rule);
    bool hasRule(int layer) const;
    // Runs the rule of the hit collider's layer; false when that layer has none.
    bool dispatch(const Hit& hit) const;

private:
    std::array<Rule, engine::LayerMask::kLayerCount> rules_;
};

}  // namespace kit
