/*
 * Answers a reported shot with one of two sets of marks and its cue. `report` finds the scene's
 * marker and hands over to `ShowHit`, which calls `flash` once for each set.
 */
#include "hud/HitMarker.h"

#include "engine/core/Runtime.h"
#include "profile/ProfileKeys.h"
#include "profile/SceneInstance.h"

namespace game {

HitMarker* HitMarker::Instance(engine::Runtime& runtime) {
    return sceneInstance<HitMarker>(runtime);
}

void HitMarker::report(engine::Runtime& runtime, bool killed) {
    if (HitMarker* marker = Instance(runtime)) marker->ShowHit(killed);
}

void HitMarker::start() {
    // Both sets start transparent, so neither shows before the first hit.
    flash(hitMarks, false);
    flash(killMarks, false);
}

void HitMarker::ShowHit(bool killed) {
    // A kill replaces the hit marks of the same shot rather than lying over them.
    flash(hitMarks, !killed);
    flash(killMarks, killed);
    const engine::AudioClipPtr& cue = killed ? killSound : hitSound;
    if (source && cue && runtime().preferences().getString(keys::Sounds) == "True") {
        source->playOneShot(cue);
    }
}

void HitMarker::flash(const std::vector<engine::Ref<engine::Graphic>>& marks, bool shown) {
    for (const auto& mark : marks) {
        if (!mark) continue;
        // The alpha goes back to 1 before the fade starts, so a second hit during a fade flashes
        // at full strength again.
        mark->setFadeAlpha(shown ? 1 : 0);
        if (shown) mark->crossFadeAlpha(0, fadeSeconds, false);
    }
}

const engine::Methods& HitMarker::methods() const {
    static const engine::Methods table{
        engine::method("ShowHit", &HitMarker::ShowHit),
    };
    return table;
}

}  // namespace game
