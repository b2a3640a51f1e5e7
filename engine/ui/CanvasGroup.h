#pragma once

#include "engine/core/Component.h"

namespace engine {

class Object;

// Fades and locks a whole widget subtree: its alpha multiplies the alpha of every graphic
// below it, and a non-interactable group makes every widget below it ignore presses.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float alpha);  // clamped to [0, 1]
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the walk up the hierarchy: groups above this one have no say.
    bool ignoreParentGroups = false;

    // What the enabled groups on `object` and its ancestors allow.
    static float combinedAlpha(const Object& object);
    static bool allowsInteraction(const Object& object);
    static bool allowsRaycasts(const Object& object);

private:
    float alpha_ = 1;
};

}  // namespace engine
