#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Ground heights on a square grid in an object's local space: sample (column, row) lies at
// x = column * cell, z = row * cell, rows one after another. Each cell is two triangles split
// along the diagonal from (column + 1, row) to (column, row + 1), the split Bullet's height-field
// shape makes, so physics, navigation, drawing and heightAt all see the same surface.
class HeightField {
public:
    HeightField() = default;
    // `heights` holds columns x rows samples; at least 2 x 2, `cell` above zero.
    HeightField(int columns, int rows, float cell, std::vector<float> heights);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float cell() const { return cell_; }
    const std::vector<float>& heights() const { return heights_; }
    float sample(int column, int row) const {
        return heights_[static_cast<std::size_t>(row * columns_ + column)];
    }
    float minHeight() const { return min_; }
    float maxHeight() const { return max_; }
    // Width along x and depth along z.
    float width() const { return static_cast<float>(columns_ - 1) * cell_; }
    float depth() const { return static_cast<float>(rows_ - 1) * cell_; }

    // The surface's height above (x, z); points outside take the nearest edge's height.
    float heightAt(float x, float z) const;
    // The surface's upward normal at sample (column, row), from its neighbours.
    Vec3 normalAt(int column, int row) const;
    // Every triangle's corners, three per triangle, wound so that (b - a) x (c - a) points up.
    std::vector<Vec3> triangles() const;

private:
    Vec3 corner(int column, int row) const {
        return {static_cast<float>(column) * cell_, sample(column, row),
                static_cast<float>(row) * cell_};
    }

    int columns_ = 0;
    int rows_ = 0;
    float cell_ = 1;
    std::vector<float> heights_;
    float min_ = 0;
    float max_ = 0;
};

}  // namespace engine
