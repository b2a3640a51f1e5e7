/*
 * Sets the marker's health image in each late update to the enemy's remaining share of its initial
 * hit points.
 */
#include "scenes/EnemyMarker.h"

#include <algorithm>

namespace scenes {

void EnemyMarker::lateUpdate() {
    if (!health_) {
        if (!marker || !marker->HealthBar) return;
        health_ = marker->HealthBar;
    }
    if (!damage) return;
    const float full = damage->initialHitPoints;
    // 30 of 120 gives 0.25; a full value of zero gives an empty bar.
    const float left = full > 0 ? std::clamp(damage->hitPoints / full, 0.0f, 1.0f) : 0.0f;
    health_->setFillAmount(left);
}

}  // namespace scenes
