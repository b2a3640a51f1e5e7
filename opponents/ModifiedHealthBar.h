#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"

namespace engine {
class Camera;
class CanvasGroup;
class RectTransform;
struct ScreenProjection;
}  // namespace engine

namespace game {

struct CampaignBoard;
class GameManager;

// A screen-space marker above an enemy: its health image, a detection bar and an icon. Hidden
// until the mission allows markers; enemies marked active at start show their health at once,
// the others once they were detected: the detection bar fills in 0.5 s, then the health image
// shows, and 3 s after detection ends both hide again.
//
// Detection: the player keeps the enemy near the middle of the scope view (field of view 10 or
// less) for kSpotSeconds. That marks the enemy detected and turns the level's spotter on.
class ModifiedHealthBar : public engine::Component {
public:
    static constexpr float kSpotSeconds = 0.5f;
    // How far from the screen's middle, as a share of the screen height, an aimed enemy may be.
    static constexpr float kSpotReach = 0.1f;

    // Panel template; its children must be: 0 the icon, 0/0/0 the health image, 1/0 the
    // detection image.
    engine::Template healthPanel;
    // Height of the marker above the enemy's origin, metres; set by the offset rule.
    float healthPanelOffset = 0.35f;
    // The parent of the marker.
    engine::Ref<engine::Object> canvas;
    engine::Ref<engine::Image> LoadingBar;
    engine::Ref<engine::Image> HealthBar;
    engine::Ref<engine::Image> EnemyIcons;
    bool isdetected = false;
    float tempVal = 0;
    // Metres from the main camera, last measured.
    float Distance = 0;
    bool isActiveatStart = false;

    void start() override;
    void update() override;
    void onDestroy() override;

    void SetHealthOn();
    void SetHealthOFF();

    const engine::Methods& methods() const override;

private:
    void findImages();
    bool markersAllowed(const CampaignBoard& board) const;
    void CheckHealthOffset();
    void applyHealthOffset(const engine::Camera& view);
    // The offset rule for an enemy at `at` seen through `view`.
    void measureFrom(const engine::ScreenProjection& view, float fieldOfView, engine::Vec3 at);
    void showDetection(const engine::Camera* view);
    void placePanel(const engine::ScreenProjection& view, engine::Vec3 at);
    void watchForSpotting(const engine::ScreenProjection& view, engine::Vec3 at, float fieldOfView,
                          GameManager& board);
    engine::Routine HealthOffWitDelay();

    engine::Ref<engine::Object> HP;
    engine::Ref<engine::RectTransform> panelLayout_;
    engine::Ref<engine::CanvasGroup> healthGroup;
    engine::Ref<engine::CanvasGroup> detectionGroup;
    float FOV = 60;
    // Scaled seconds the player has kept the enemy in the scope's middle.
    float aimedFor = 0;
};

}  // namespace game
