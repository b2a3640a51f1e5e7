/*
 * Answers questions about the screen by reading the runtime afresh on each call, so no result is
 * cached between frames. Queries about the mission start from the main camera and give up when it,
 * its player or the lens is absent. Queries about the interface walk the UI tree and name what
 * they find by panel and by path below that panel. Angles are in degrees and screen positions in
 * pixels.
 */
#include "app/human/HumanView.h"

#include <algorithm>
#include <cmath>

#include "app/Targets.h"
#include "client/UiTree.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "kit/CameraControl.h"

namespace app {

namespace {

float degrees(float radians) {
    return radians * engine::kRadToDeg;
}

// A part without a parent also counts, which ends the upward loops below even for an object
// outside a canvas.
bool underCanvas(const engine::Transform& part) {
    return !part.parent() || part.parent()->object().getComponent<engine::Canvas>();
}

// The part of the screen an object belongs to: its ancestor right under its canvas.
std::string panelOf(const engine::Object& object) {
    const engine::Transform* part = &object.transform();
    while (!underCanvas(*part)) part = part->parent();
    return part->object().name();
}

// The object's path below its panel.
std::string pathInPanel(const engine::Object& object) {
    std::string path = object.name();
    // Climbs towards the panel and leaves the panel's own name out: for Value inside Cash inside a
    // panel HUD, the path grows from "Value" to "Cash/Value" and stops at HUD. The panel itself
    // gets its own name as path, not an empty one.
    for (const engine::Transform* part = &object.transform(); !underCanvas(*part);) {
        part = part->parent();
        if (!underCanvas(*part)) path = part->object().name() + "/" + path;
    }
    return path;
}

// Points at a live scene object without owning it, so a list of these is used only within the
// query that built it.
struct Drawn {
    const engine::Object* object;
    client::UiPlacement placement;
};

// The widgets that take clicks, in drawing order (the last one containing a point is on top).
std::vector<Drawn> clickTargets(engine::Runtime& runtime) {
    std::vector<Drawn> found;
    client::walkUi(runtime, [&](const engine::Object& object, const client::UiPlacement& at) {
        const auto* graphic = object.getComponent<engine::Graphic>();
        if (!graphic || !graphic->enabled() || !graphic->raycastTarget) return;
        if (!engine::CanvasGroup::allowsRaycasts(object)) return;
        found.push_back({&object, at});
    });
    return found;
}

const engine::Object* topAt(const std::vector<Drawn>& targets, engine::Vec2 point) {
    // Searches backwards because later entries are drawn over earlier ones; the first hit is the
    // topmost widget.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (client::uiContains(it->placement, point)) return it->object;
    }
    return nullptr;
}

}  // namespace

std::string HumanView::scene() const {
    return runtime_.currentSceneName();
}

engine::Vec2 HumanView::screenCentre() const {
    const auto& screen = runtime_.state<engine::RenderSettings>();
    return {static_cast<float>(screen.screenWidth) / 2,
            static_cast<float>(screen.screenHeight) / 2};
}

std::optional<Heading> HumanView::heading() const {
    const kit::CameraControl* camera = mainCamera(runtime_);
    const engine::Camera* lens = engine::Camera::main(runtime_);
    if (!camera || !camera->playerObj || !lens) return std::nullopt;
    // Yaw is 0 along +z and grows towards +x, so a forward of (1, 0, 0) gives yaw 90 and pitch 0.
    // Pitch is positive when looking up.
    const engine::Vec3 forward = lens->transform().forward();
    return Heading{degrees(std::atan2(forward.x, forward.z)),
                   degrees(std::atan2(forward.y, std::hypot(forward.x, forward.z))),
                   lens->fieldOfView};
}

std::vector<SeenTarget> HumanView::targets() const {
    std::vector<SeenTarget> seen;
    const kit::CameraControl* camera = mainCamera(runtime_);
    const engine::Camera* lens = engine::Camera::main(runtime_);
    if (!camera || !camera->playerObj || !lens) return seen;
    const engine::Transform& view = lens->transform();
    const float halfHeight = lens->fieldOfView / 2;
    // The field of view is the full vertical angle. Width scales with the tangent, not the angle:
    // a half height of 45 degrees at aspect 2 gives a half width of about 63.4 degrees, not 90.
    const float halfWidth =
        degrees(std::atan(std::tan(halfHeight * engine::kDegToRad) * lens->aspect()));
    for (const Target& target : livingTargets(runtime_)) {
        const engine::Vec3 line = target.aimPoint - view.position();
        const float ahead = engine::dot(line, view.forward());
        // Drops targets behind or level with the camera; with a positive distance ahead, both
        // offsets stay within 90 degrees of the centre.
        if (ahead <= 0) continue;
        const engine::Vec2 offset{degrees(std::atan2(engine::dot(line, view.right()), ahead)),
                                  degrees(std::atan2(engine::dot(line, view.up()), ahead))};
        if (std::abs(offset.x) > halfWidth || std::abs(offset.y) > halfHeight) continue;
        // The sight check runs last, only for targets already within the view's angles.
        if (!inSight(runtime_, *camera, *target.object, target.aimPoint)) continue;
        seen.push_back({offset, target.tolerance, line.length(), target.urgent});
    }
    return seen;
}

std::vector<ShownButton> HumanView::buttons() const {
    // Collected in a walk of its own beforehand, since a widget covering a button may be drawn
    // after it.
    const std::vector<Drawn> targets = clickTargets(runtime_);
    std::vector<ShownButton> shown;
    client::walkUi(runtime_, [&](const engine::Object& object, const client::UiPlacement& at) {
        const auto* button = object.getComponent<engine::Button>();
        if (!button || !button->isInteractable() || !engine::CanvasGroup::allowsRaycasts(object) ||
            engine::CanvasGroup::combinedAlpha(object) <= 0) {
            return;
        }
        ShownButton entry;
        entry.name = object.name();
        const auto* caption = object.getComponentInChildren<engine::Text>();
        if (caption) entry.label = caption->text();
        entry.panel = panelOf(object);
        entry.centre = at.rect.center();
        const engine::Object* top = topAt(targets, entry.centre);
        // The topmost widget may be a part of the button, such as a caption inside it, so the
        // owning buttons are compared rather than the objects.
        const bool onTop = top && top->getComponentInParent<engine::Button>() == button;
        // Stays empty when a click at the centre reaches the button. The word "nothing" means that
        // no click-taking widget lies there at all.
        if (!onTop) entry.coveredBy = top ? panelOf(*top) : std::string("nothing");
        shown.push_back(std::move(entry));
    });
    return shown;
}

std::vector<ShownText> HumanView::texts() const {
    std::vector<ShownText> shown;
    client::walkUi(runtime_, [&](const engine::Object& object, const client::UiPlacement&) {
        const auto* text = object.getComponent<engine::Text>();
        if (!text || !text->enabled() || text->visibleAlpha() <= 0 || text->text().empty()) return;
        shown.push_back({panelOf(object), pathInPanel(object), text->text()});
    });
    return shown;
}

std::optional<std::string> HumanView::text(const std::string& panel,
                                           const std::string& path) const {
    // Builds the whole list on each call and returns the first match in walk order. Labels that
    // are empty or fully transparent are not in the list, so they give nullopt too.
    for (const ShownText& shown : texts()) {
        if (shown.panel == panel && shown.path == path) return shown.text;
    }
    return std::nullopt;
}

}  // namespace app
