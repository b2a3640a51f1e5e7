/*
 * Writes the enemy's remaining share of hit points to its marker's health image, trying again each
 * frame until that image exists.
 */
#include "scenes/EnemyMarker.h"

#include <algorithm>

namespace scenes {

void EnemyMarker::lateUpdate() {
    if (!damage) return;
    const float full = damage->initialHitPoints;
    const float left = full > 0 ? std::clamp(damage->hitPoints / full, 0.0f, 1.0f) : 0.0f;
    if (left == shown_) return;
    if (!health_) {
        if (!marker || !marker->HealthBar) return;
        health_ = marker->HealthBar;
    }
    health_->setFillAmount(left);
    shown_ = left;
}

}  // namespace scenes
