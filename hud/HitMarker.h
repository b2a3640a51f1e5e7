#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

// The crosshair's answer to the player's shot: a hit flashes the hit marks around it, a kill the
// larger kill marks in their own colour, each with its own cue, then they fade. Damage code
// reports through `report`; a scene without a marker ignores it.
class HitMarker : public engine::Component {
public:
    std::vector<engine::Ref<engine::Graphic>> hitMarks;
    std::vector<engine::Ref<engine::Graphic>> killMarks;
    engine::Ref<engine::AudioSource> source;
    engine::AudioClipPtr hitSound;
    engine::AudioClipPtr killSound;
    float fadeSeconds = 0.35f;

    static HitMarker* Instance(engine::Runtime& runtime);
    // The player's shot hit a target, and `killed` it.
    static void report(engine::Runtime& runtime, bool killed);

    void start() override;
    void ShowHit(bool killed);

    const engine::Methods& methods() const override;

private:
    void flash(const std::vector<engine::Ref<engine::Graphic>>& marks, bool shown);
};

}  // namespace game
