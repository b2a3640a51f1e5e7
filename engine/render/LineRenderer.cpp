/*
 * Replaces one point of the line in place; the list never grows here, so setPositionCount or
 * setPositions must make room first.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

void LineRenderer::setPosition(std::size_t index, Vec3 point) {
    if (index >= points_.size()) {
        runtime().log().warning("LineRenderer on " + object().name() + ": point " +
                                std::to_string(index) + " of " + std::to_string(points_.size()));
        return;
    }
    points_[index] = point;
}

}  // namespace engine
