#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A perspective view from its object's placement, looking along the object's forward axis.
// The screen it projects onto is the runtime's RenderSettings screen size.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // drawing order among cameras; higher draws later

    // The first active and enabled camera on an object tagged "MainCamera"; nullptr if none.
    // Cached per runtime while it stays so, because markers ask for it every frame.
    static Camera* main(Runtime& runtime);

    // Width over height of the screen.
    float aspect() const;
    // Pixels from the lower-left corner of the screen, and z = distance in front of the camera
    // along its view axis (negative for points behind it, whose x and y are mirrored).
    Vec3 worldToScreenPoint(Vec3 world) const;
};

}  // namespace engine
