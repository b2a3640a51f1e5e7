#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace kit {

// Lets the weapon object lag behind the view and bob while walking: its local position eases
// towards its rest position offset against the look input and by a walking bob. Sits on the
// weapon object; `cameraObj` is the main camera, whose mouse-look and camera control it reads.
class WeaponSway : public engine::Component {
public:
    engine::Ref<engine::Object> cameraObj;
    float swayAmount = 0.004f;  // metres per unit of look input
    float maxSway = 0.04f;
    float bobAmount = 0.015f;  // metres at full walking input
    float bobFrequency = 9;    // radians per second
    float followRate = 8;      // per second
    engine::Vec3 restPosition;

    void awake() override;
    void update() override;

private:
    engine::Vec3 targetOffset() const;
};

}  // namespace kit
