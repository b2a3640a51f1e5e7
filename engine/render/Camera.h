#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Where world points land on the screen for one placement, field of view and screen size of a
// camera: the same arithmetic as Camera::worldToScreenPoint, with the camera's part done once.
struct ScreenProjection {
    Vec3 position;
    Quat inverseRotation;
    Vec3 upInView;  // the world's up in the camera's own frame
    float focal = 1;
    float aspect = 1;
    float width = 0;
    float height = 0;
    // Changes whenever the camera works its projection out afresh: a point projected with an
    // unchanged serial lands where it did.
    std::uint64_t serial = 0;

    Vec3 toScreen(Vec3 world) const { return viewToScreen(toView(world)); }
    // A point in the camera's frame, and from there to the screen: the points straight above
    // one world point are that point's view plus upInView times the height, no rotation each.
    Vec3 toView(Vec3 world) const { return inverseRotation * (world - position); }
    Vec3 viewToScreen(Vec3 view) const;
};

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
    // The projection of the camera as it stands now. Kept until the camera's placement, its
    // field of view or the screen size changes, so the markers of a frame share one.
    const ScreenProjection& projection() const;

private:
    struct ProjectionKey {
        std::uint64_t placement = ~std::uint64_t{0};
        float fieldOfView = 0;
        int width = 0;
        int height = 0;
        bool operator==(const ProjectionKey&) const = default;
    };
    mutable ProjectionKey projectionKey_;
    mutable ScreenProjection projection_;
};

}  // namespace engine
