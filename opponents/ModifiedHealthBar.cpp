#include "opponents/ModifiedHealthBar.h"

#include <cstdint>
#include <initializer_list>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "mission/GameManager.h"

namespace game {

namespace {

constexpr float kIconFillRate = 5;       // per second: full in 0.2 s
constexpr float kDetectionFillRate = 2;  // per second: full in 0.5 s
constexpr double kHideDelay = 3;         // seconds, scaled
constexpr float kScopeViewFov = 10;      // degrees and below
// Where the scope aims at an enemy: its chest rather than its feet.
constexpr float kAimHeight = 1;
// Canvas units between the head and the icon's lower edge.
constexpr float kHeadGap = 4;
// Canvas units outside the screen within which a marker may still show a part of itself.
constexpr float kPanelReach = 100;

// The object down a path of child indices, or nullptr when the panel is shaped otherwise.
engine::Object* childAt(engine::Object& root, std::initializer_list<std::size_t> path) {
    engine::Transform* at = &root.transform();
    for (std::size_t index : path) {
        if (index >= at->childCount()) return nullptr;
        at = &at->child(index);
    }
    return &at->object();
}

engine::Image* imageAt(engine::Object& root, std::initializer_list<std::size_t> path) {
    engine::Object* found = childAt(root, path);
    return found ? found->getComponent<engine::Image>() : nullptr;
}

// The rectangle of the markers' parent and their canvas's scale, worked out once per frame for
// all of them: nothing lays out the markers' canvas while the frame's markers are placed.
struct MarkerParentRect {
    std::int64_t frame = -1;
    const engine::Transform* holder = nullptr;
    const engine::RectTransform* parent = nullptr;
    engine::Rect rect;
    float units = 1;
};

const MarkerParentRect& parentRectThisFrame(engine::Runtime& runtime,
                                            const engine::RectTransform& panel) {
    auto& shared = runtime.state<MarkerParentRect>();
    const engine::Transform* holder = panel.transform().parent();
    const std::int64_t frame = runtime.time().frameCount;
    if (shared.frame == frame && shared.holder == holder && shared.parent) return shared;
    const auto* parent = holder ? holder->object().getComponent<engine::RectTransform>() : nullptr;
    shared = {frame, holder, parent, panel.parentRect(), panel.canvasUnits()};
    return shared;
}

engine::CanvasGroup* groupOf(const engine::Ref<engine::Image>& image) {
    return image ? image->object().getComponentInParent<engine::CanvasGroup>() : nullptr;
}

void setShown(const engine::Ref<engine::CanvasGroup>& group, bool shown) {
    if (group) group->setAlpha(shown ? 1.0f : 0.0f);
}

// Only a scope view can aim.
bool aimedAt(const engine::ScreenProjection& view, engine::Vec3 point, float fieldOfView,
             const CampaignBoard& board) {
    if (board.isGameOver || fieldOfView > kScopeViewFov) return false;
    const float height = view.height;
    const float dx = point.x - view.width / 2;
    const float dy = point.y - height / 2;
    const float reach = ModifiedHealthBar::kSpotReach * height;
    return point.z > 0 && dx * dx + dy * dy <= reach * reach;
}

}  // namespace

void ModifiedHealthBar::start() {
    if (!healthPanel) {
        runtime().log().warning(object().name() + ": ModifiedHealthBar has no healthPanel");
        return;
    }
    HP = runtime().instantiate(healthPanel, canvas.get());
    madePanel_ = static_cast<bool>(HP);
    panelLayout_ = HP->getComponent<engine::RectTransform>();
    findImages();
    if (EnemyIcons) {
        if (const auto* icon = EnemyIcons->object().getComponent<engine::RectTransform>()) {
            lift_ = icon->sizeDelta.y / 2 - icon->anchoredPosition.y + kHeadGap;
        }
    }
    if (!isActiveatStart) {
        showHealth(false);
        return;
    }
    showHealth(true);
    if (HealthBar) HealthBar->setEnabled(false);
    if (engine::Image* frame = imageAt(*HP, {0, 0})) frame->setEnabled(false);
}

void ModifiedHealthBar::findImages() {
    EnemyIcons = imageAt(*HP, {0});
    HealthBar = imageAt(*HP, {0, 0, 0});
    LoadingBar = imageAt(*HP, {1, 0});
    healthGroup = groupOf(HealthBar);
    detectionGroup = groupOf(LoadingBar);
    if (!HealthBar || !LoadingBar || !EnemyIcons) {
        runtime().log().warning(object().name() +
                                ": the health panel lacks its icon, health or detection image");
    }
}

void ModifiedHealthBar::update() {
    GameManager* board = GameManager::Instance(runtime());
    const engine::Camera* view = engine::Camera::main(runtime());
    // The panel's objects are read only when there is something to change in them: with
    // thousands of enemies each is a cache miss a frame.
    if (!board || !madePanel_) return;
    // Nothing in this update moves the enemy or the camera.
    const engine::ScreenProjection* projection = view ? &view->projection() : nullptr;
    // Only the scope spots, and only a marker with something to show is placed: until then the
    // enemy is not projected at all.
    if (view && view->fieldOfView <= kScopeViewFov) project(*projection);
    if (view) watchForSpotting(*projection, view->fieldOfView, *board);
    const bool allowed = markersAllowed(*board);
    showHealth(allowed);
    if (allowed) {
        fillIcon(runtime().time().deltaTime * kIconFillRate);
        iconFilling_ = true;
    }
    if (projection && (allowed || iconFilling_ || isdetected)) {
        project(*projection);
        if (!placed_ && HP) placePanel(*projection);
    }
    if (board->isGameOver) return;
    if (isdetected && !isActiveatStart) showDetection();
    // The marker's own flags first: the detection image is another object to read.
    if (isdetected || isActiveatStart) return;
    if (LoadingBar && LoadingBar->fillAmount() >= 1) SetHealthOFF();
}

bool ModifiedHealthBar::markersAllowed(const CampaignBoard& board) const {
    const bool playing = !board.isGameOver;
    if (isActiveatStart) return playing && board.isStartRunning;
    return playing && board.isSpooterOn;
}

void ModifiedHealthBar::project(const engine::ScreenProjection& view) {
    const std::uint64_t placement = transform().placementStamp();
    if (&view == seenThrough_ && view.serial == seenSerial_ && placement == seenPlacement_ &&
        healthPanelOffset == seenOffset_) {
        return;
    }
    placed_ = false;
    seenThrough_ = &view;
    seenSerial_ = view.serial;
    seenPlacement_ = placement;
    seenOffset_ = healthPanelOffset;
    const engine::Vec3 foot = view.toView(transform().position());
    head_ = view.viewToScreen(foot + view.upInView * healthPanelOffset);
    chest_ = view.viewToScreen(foot + view.upInView * kAimHeight);
}

// A panel laid out as a widget follows the point on the screen, raised to clear the head; any
// other keeps the point with its depth as its position.
void ModifiedHealthBar::placePanel(const engine::ScreenProjection& view) {
    placed_ = true;
    if (!panelLayout_) {
        HP->transform().setPosition(head_);
        return;
    }
    const MarkerParentRect& parent = parentRectThisFrame(runtime(), *panelLayout_);
    const float reach = kPanelReach * parent.units;
    const bool shown = head_.z > 0 && head_.x > -reach && head_.x < view.width + reach &&
                       head_.y > -reach && head_.y < view.height + reach;
    if (!shown) {
        // Behind the camera a point's x and y are mirrored: it must not show there.
        if (!offScreen_) {
            panelLayout_->setScreenPosition({-2 * reach - view.width, -2 * reach - view.height},
                                            parent.rect, parent.units);
        }
        offScreen_ = true;
        return;
    }
    offScreen_ = false;
    panelLayout_->setScreenPosition({head_.x, head_.y + lift_ * parent.units}, parent.rect,
                                    parent.units);
}

void ModifiedHealthBar::watchForSpotting(const engine::ScreenProjection& view, float fieldOfView,
                                         GameManager& board) {
    aimedFor =
        aimedAt(view, chest_, fieldOfView, board) ? aimedFor + runtime().time().deltaTime : 0;
    if (aimedFor < kSpotSeconds) return;
    isdetected = true;
    board.SpotterOn();
}

void ModifiedHealthBar::SetHealthOn() {
    showDetection();
}

void ModifiedHealthBar::showDetection() {
    if (!LoadingBar) return;
    if (isdetected && LoadingBar->fillAmount() < 1) {
        setShown(detectionGroup, true);
        LoadingBar->setFillAmount(LoadingBar->fillAmount() +
                                  kDetectionFillRate * runtime().time().deltaTime);
    }
    const bool healthHidden = !healthGroup || healthGroup->alpha() <= 0;
    if (LoadingBar->fillAmount() >= 1 && healthHidden) {
        showHealth(true);
        setShown(detectionGroup, false);
        isdetected = false;
    }
}

// Each call starts one more delayed hide; every one runs to its end.
void ModifiedHealthBar::SetHealthOFF() {
    startRoutine("HealthOffWitDelay", HealthOffWitDelay());
}

engine::Routine ModifiedHealthBar::HealthOffWitDelay() {
    co_await engine::seconds(kHideDelay);
    isdetected = false;
    if (LoadingBar) LoadingBar->setFillAmount(0);
    setShown(detectionGroup, false);
    showHealth(false);
}

// The health group's alpha is this marker's alone to set, so it is remembered here and set
// only when it changes.
void ModifiedHealthBar::showHealth(bool shown) {
    if (healthShown_ && *healthShown_ == shown) return;
    healthShown_ = shown;
    setShown(healthGroup, shown);
}

// The icon fills up to full and then stays so: once full it is not touched again.
void ModifiedHealthBar::fillIcon(float amount) {
    if (iconFull_ || !EnemyIcons) return;
    EnemyIcons->setFillAmount(EnemyIcons->fillAmount() + amount);
    iconFull_ = EnemyIcons->fillAmount() >= 1;
}

// The marker belongs to the canvas and stays there, switched off.
void ModifiedHealthBar::onDestroy() {
    if (HP) HP->setActive(false);
}

const engine::Methods& ModifiedHealthBar::methods() const {
    static const engine::Methods table{
        engine::method("SetHealthOn", &ModifiedHealthBar::SetHealthOn),
        engine::method("SetHealthOFF", &ModifiedHealthBar::SetHealthOFF),
    };
    return table;
}

}  // namespace game
