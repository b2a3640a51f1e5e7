#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
// How a Filled image grows with its fill amount: from the left edge, from the bottom edge, or
// clockwise round its centre from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture, optionally shown only in part (bars: type Filled with a fill amount).
class Image : public Graphic {
public:
    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;

    // Share of the picture shown, 0-1; values outside (a ratio of bad data) are clamped.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

private:
    SpritePtr sprite_;
    float fillAmount_ = 1;
};

}  // namespace engine
