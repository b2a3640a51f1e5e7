#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
// Keeps points in the camera's own plane finite instead of dividing by zero.
constexpr float kMinDepth = 1e-6f;
}  // namespace

namespace {
struct MainCameraCache {
    Ref<Camera> camera;
};
constexpr std::string_view kMainCameraTag = "MainCamera";
}  // namespace

Camera* Camera::main(Runtime& runtime) {
    Ref<Camera>& cached = runtime.state<MainCameraCache>().camera;
    if (cached && cached->isActiveAndEnabled() && cached->object().tag() == kMainCameraTag) {
        return cached.get();
    }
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

float Camera::aspect() const {
    const RenderSettings& screen = runtime().state<RenderSettings>();
    return screen.screenHeight > 0
               ? static_cast<float>(screen.screenWidth) / static_cast<float>(screen.screenHeight)
               : 1.0f;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const RenderSettings& screen = runtime().state<RenderSettings>();
    const Vec3 view = transform().rotation().inverse() * (world - transform().position());
    const float depthAlongView =
        std::abs(view.z) < kMinDepth ? std::copysign(kMinDepth, view.z) : view.z;
    const float focal = 1.0f / std::tan(fieldOfView * 0.5f * kDegToRad);
    const float ndcX = view.x * focal / (aspect() * depthAlongView);
    const float ndcY = view.y * focal / depthAlongView;
    const auto width = static_cast<float>(screen.screenWidth);
    const auto height = static_cast<float>(screen.screenHeight);
    return {(ndcX + 1) * 0.5f * width, (ndcY + 1) * 0.5f * height, view.z};
}

}  // namespace engine
