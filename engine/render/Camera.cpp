/*
 * Finds the camera that views the scene and turns world points into screen pixels. Both answers
 * are cached. The main camera is kept in the runtime's state and requalified on each call, while
 * each camera keeps its last projection beside the key it was worked out from. worldToScreenPoint
 * goes through projection(), so a point costs only a rotation and a divide while placement, field
 * of view and screen size stay the same.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
// Keeps points in the camera's own plane finite instead of dividing by zero.
constexpr float kMinDepth = 1e-6f;

struct MainCameraCache {
    Ref<Camera> camera;
};
constexpr std::string_view kMainCameraTag = "MainCamera";

// The search when the kept camera no longer qualifies: out of line, so the check of the kept
// one stays small.
[[gnu::noinline]] Camera* findMainCamera(Runtime& runtime, Ref<Camera>& cached) {
    // Cleared first, so a failed search leaves no camera cached and the next call searches again.
    cached.reset();
    for (Object* object : runtime.findObjectsWithTag(kMainCameraTag)) {
        for (Camera* camera : object->getComponents<Camera>()) {
            if (camera->isActiveAndEnabled()) {
                cached = camera;
                return camera;
            }
        }
    }
    return nullptr;
}
}  // namespace

Camera* Camera::main(Runtime& runtime) {
    Ref<Camera>& cached = runtime.state<MainCameraCache>().camera;
    Camera* kept = cached.get();
    // The tag is compared on each call because an object can be retagged while its camera stays
    // enabled. A kept camera that still qualifies wins even if the search would now find another
    // first.
    if (kept && kept->isActiveAndEnabled() && kept->object().tag() == kMainCameraTag) [[likely]] {
        return kept;
    }
    return findMainCamera(runtime, cached);
}

float Camera::aspect() const {
    const RenderSettings& screen = runtime().state<RenderSettings>();
    // A screen of zero height gives 1 instead of dividing by zero.
    return screen.screenHeight > 0
               ? static_cast<float>(screen.screenWidth) / static_cast<float>(screen.screenHeight)
               : 1.0f;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return projection().toScreen(world);
}

const ScreenProjection& Camera::projection() const {
    const RenderSettings& screen = runtime().state<RenderSettings>();
    const ProjectionKey key{transform().placementStamp(), fieldOfView, screen.screenWidth,
                            screen.screenHeight};
    // The key must hold every input read below; one left out would leave a stale projection in
    // use.
    if (key == projectionKey_) return projection_;
    projectionKey_ = key;
    projection_.position = transform().position();
    projection_.inverseRotation = transform().rotation().inverse();
    projection_.upInView = projection_.inverseRotation * Vec3::up();
    // Half the vertical angle sets the scale: 60 degrees gives 1 / tan(30°), about 1.732, so a
    // point 10 m ahead and 5.77 m up lands on the top edge.
    projection_.focal = 1.0f / std::tan(fieldOfView * 0.5f * kDegToRad);
    projection_.aspect = aspect();
    projection_.width = static_cast<float>(screen.screenWidth);
    projection_.height = static_cast<float>(screen.screenHeight);
    ++projection_.serial;
    return projection_;
}

Vec3 ScreenProjection::viewToScreen(Vec3 view) const {
    // The sign is kept so that points just behind the camera stay mirrored; the returned z is the
    // unclamped depth.
    const float depthAlongView =
        std::abs(view.z) < kMinDepth ? std::copysign(kMinDepth, view.z) : view.z;
    const float ndcX = view.x * focal / (aspect * depthAlongView);
    const float ndcY = view.y * focal / depthAlongView;
    return {(ndcX + 1) * 0.5f * width, (ndcY + 1) * 0.5f * height, view.z};
}

}  // namespace engine
