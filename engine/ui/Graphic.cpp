/*
 * Animates the fade alpha linearly and combines it with the colour and group alpha. A positive
 * fadeDuration_ marks a running fade: crossFadeAlpha wakes the per-frame update, and the end of
 * the fade or a call to setFadeAlpha returns it to idle.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Graphic::setFadeAlpha(float alpha) {
    fadeAlpha_ = std::clamp(alpha, 0.0f, 1.0f);
    fadeDuration_ = 0;
    setUpdatesIdle(true);
}

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (duration <= 0) {
        setFadeAlpha(alpha);
        return;
    }
    fadeFrom_ = fadeAlpha_;
    fadeTo_ = std::clamp(alpha, 0.0f, 1.0f);
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    fadeUnscaled_ = ignoreTimeScale;
    setUpdatesIdle(false);
}

float Graphic::visibleAlpha() const {
    return color_.a * fadeAlpha_ * CanvasGroup::combinedAlpha(object());
}

void Graphic::update() {
    const Time& clock = runtime().time();
    fadeElapsed_ += fadeUnscaled_ ? clock.unscaledDeltaTime : clock.deltaTime;
    // Needs a positive fadeDuration_, which is why updates idle when no fade runs. The cap keeps a
    // long last frame from overshooting fadeTo_.
    const float progress = std::min(1.0f, fadeElapsed_ / fadeDuration_);
    fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * progress;
    if (progress < 1) return;
    fadeDuration_ = 0;
    setUpdatesIdle(true);
}

}  // namespace engine
