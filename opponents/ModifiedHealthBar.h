#pragma once

#include <cstdint>
#include <optional>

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
// The icon sits just above the enemy's head on the screen, a few pixels clear of it at any
// distance and through the scope alike. The enemy is projected once a frame for the marker and
// the scope's spotting, only when it or the camera moved, and only while the marker shows
// something or the scope may spot it; a marker whose enemy is behind the camera or far off the
// screen is put outside the screen once and left there.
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
    // Height of the enemy's head above its origin, metres: the marker sits just above it.
    float healthPanelOffset = 0.35f;
    // The parent of the marker.
    engine::Ref<engine::Object> canvas;
    engine::Ref<engine::Image> LoadingBar;
    engine::Ref<engine::Image> HealthBar;
    engine::Ref<engine::Image> EnemyIcons;
    bool isdetected = false;
    float tempVal = 0;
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
    // Projects the enemy afresh when it or the camera moved since the last time.
    void project(const engine::ScreenProjection& view);
    void showDetection();
    void showHealth(bool shown);
    void fillIcon(float amount);
    void placePanel(const engine::ScreenProjection& view);
    void watchForSpotting(const engine::ScreenProjection& view, float fieldOfView,
                          GameManager& board);
    engine::Routine HealthOffWitDelay();

    engine::Ref<engine::Object> HP;
    engine::Ref<engine::RectTransform> panelLayout_;
    engine::Ref<engine::CanvasGroup> healthGroup;
    engine::Ref<engine::CanvasGroup> detectionGroup;
    // Canvas units from the panel's middle up to where it clears the head: the icon's lower
    // half and a gap.
    float lift_ = 0;
    // Scaled seconds the player has kept the enemy in the scope's middle.
    float aimedFor = 0;
    // What the last projection saw: the camera's projection and serial, the enemy's placement
    // and head height; and what it gave, on the screen.
    const engine::ScreenProjection* seenThrough_ = nullptr;
    std::uint64_t seenSerial_ = 0;
    std::uint64_t seenPlacement_ = 0;
    float seenOffset_ = 0;
    engine::Vec3 head_;
    engine::Vec3 chest_;
    bool placed_ = false;  // the panel is where the last projection puts it
    bool offScreen_ = false;
    bool iconFilling_ = false;  // markers were allowed once: the icon shows from then on
    bool madePanel_ = false;    // start made the panel
    bool iconFull_ = false;
    std::optional<bool> healthShown_;  // what showHealth last set
};

}  // namespace game
