#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };

// A picture, optionally shown only in part (bars: type Filled with a fill amount).
class Image : public Graphic {
public:
    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;

    // Share of the picture shown, 0-1; values outside (a ratio of bad data) are clamped.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

private:
    SpritePtr sprite_;
    float fillAmount_ = 1;
};

}  // namespace engine
