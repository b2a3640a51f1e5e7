#include "scenes/EnemyMarker.h"

#include <algorithm>

namespace scenes {

void EnemyMarker::lateUpdate() {
    if (!marker || !damage || !marker->HealthBar) return;
    const float full = damage->initialHitPoints;
    const float left = full > 0 ? std::clamp(damage->hitPoints / full, 0.0f, 1.0f) : 0.0f;
    marker->HealthBar->setFillAmount(left);
}

}  // namespace scenes
