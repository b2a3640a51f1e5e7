#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

// Base of every drawn widget: a tint colour and a fade alpha that crossFadeAlpha animates.
// The client draws a graphic only while it is active and enabled, at visibleAlpha().
class Graphic : public Component {
public:
    Graphic() { setUpdatesIdle(true); }

    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // Whether presses and rays stop at this graphic.
    bool raycastTarget = true;

    // Multiplies the colour's alpha; 1 unless a fade changed it.
    float fadeAlpha() const { return fadeAlpha_; }
    // Sets the fade alpha at once and ends a running fade.
    void setFadeAlpha(float alpha);
    // Moves the fade alpha to `alpha` over `duration` seconds of scaled time, or of real time
    // when `ignoreTimeScale` is set (fades that must run while the game is paused). A new call
    // starts from the current value; a duration of 0 or less applies at once.
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool fading() const { return fadeDuration_ > 0; }
    // Colour alpha x fade alpha x the alpha of the canvas groups above.
    float visibleAlpha() const;

    // Runs the fade. Final: the graphic's updates are idle while no fade runs, which a derived
    // widget's own update would not expect.
    void update() final;

private:
    Color color_ = Color::white();
    float fadeAlpha_ = 1;
    float fadeFrom_ = 1;
    float fadeTo_ = 1;
    float fadeDuration_ = 0;  // 0: no fade running
    float fadeElapsed_ = 0;
    bool fadeUnscaled_ = false;
};

}  // namespace engine
