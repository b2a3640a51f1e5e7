#pragma once

#include "engine/core/Component.h"

namespace kit {

// A prop that hangs or stands until it is hit hard enough (a lamp, a sign): then its rigid
// body stops being kinematic and falls. A body of `mass` is added if the object has none.
class FallingObject : public engine::Component {
public:
    float hitPoints = 1;
    float mass = 5;  // kilograms, for an added body
    bool fallen = false;

    void applyDamage(float amount);

private:
    void fall();
};

}  // namespace kit
