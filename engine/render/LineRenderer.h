#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A strip through a list of points (laser sights), its width and colour blended from start to
// end. Points are in world space unless useWorldSpace is cleared.
class LineRenderer : public Renderer {
public:
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;

    std::size_t positionCount() const { return points_.size(); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void setPositionCount(std::size_t count) { points_.resize(count); }
    // An index out of range is a warning and changes nothing.
    void setPosition(std::size_t index, Vec3 point);
    Vec3 position(std::size_t index) const { return points_.at(index); }
    const std::vector<Vec3>& positions() const { return points_; }
    void setPositions(std::vector<Vec3> points) { points_ = std::move(points); }
    void setWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    void setColors(Color start, Color end) {
        startColor = start;
        endColor = end;
    }

private:
    std::vector<Vec3> points_;
};

}  // namespace engine
