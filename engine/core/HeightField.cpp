/*
 * Answers height, slope and triangle queries on a grid whose size is checked once, in the
 * constructor. heightAt() and triangles() each cut the cells along the diagonal on their own, so a
 * change to the split in one must be made in the other.
 */
#include "engine/core/HeightField.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

HeightField::HeightField(int columns, int rows, float cell, std::vector<float> heights)
    : columns_(columns), rows_(rows), cell_(cell), heights_(std::move(heights)) {
    // Written as !(cell > 0) so that a NaN is refused too. The size is read from heights_, as
    // `heights` has already been moved from.
    if (columns < 2 || rows < 2 || !(cell > 0) ||
        heights_.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
        throw std::invalid_argument("a height field needs 2 x 2 samples or more and a cell size");
    }
    const auto [low, high] = std::minmax_element(heights_.begin(), heights_.end());
    min_ = *low;
    max_ = *high;
}

float HeightField::heightAt(float x, float z) const {
    const float u = std::clamp(x / cell_, 0.0f, static_cast<float>(columns_ - 1));
    const float v = std::clamp(z / cell_, 0.0f, static_cast<float>(rows_ - 1));
    // The far edge has no cell beyond it: with 5 columns, u = 4 falls in column 3 with fu = 1.
    const int column = std::min(static_cast<int>(u), columns_ - 2);
    const int row = std::min(static_cast<int>(v), rows_ - 2);
    const float fu = u - static_cast<float>(column);
    const float fv = v - static_cast<float>(row);
    const float h00 = sample(column, row), h10 = sample(column + 1, row);
    const float h01 = sample(column, row + 1), h11 = sample(column + 1, row + 1);
    // Which of the cell's two triangles holds the point: the diagonal is fu + fv = 1.
    if (fu + fv <= 1) return h00 + fu * (h10 - h00) + fv * (h01 - h00);
    // Measured back from h11: fu = fv = 0.75 gives h11 plus a quarter of the way to h01 and to
    // h10.
    return h11 + (1 - fu) * (h01 - h11) + (1 - fv) * (h10 - h11);
}

Vec3 HeightField::normalAt(int column, int row) const {
    const int left = std::max(column - 1, 0), right = std::min(column + 1, columns_ - 1);
    const int back = std::max(row - 1, 0), front = std::min(row + 1, rows_ - 1);
    // Spans two cells inside the grid and one at its edge; at least 2 columns keep right - left
    // above zero.
    const float dx =
        (sample(right, row) - sample(left, row)) / (static_cast<float>(right - left) * cell_);
    const float dz =
        (sample(column, front) - sample(column, back)) / (static_cast<float>(front - back) * cell_);
    return Vec3{-dx, 1, -dz}.normalized();
}

std::vector<Vec3> HeightField::triangles() const {
    std::vector<Vec3> corners;
    corners.reserve(static_cast<std::size_t>((columns_ - 1) * (rows_ - 1) * 6));
    for (int row = 0; row + 1 < rows_; ++row) {
        for (int column = 0; column + 1 < columns_; ++column) {
            const Vec3 a = corner(column, row), b = corner(column + 1, row);
            const Vec3 c = corner(column, row + 1), d = corner(column + 1, row + 1);
            // Both triangles share the edge from b to c; swapping two corners of one would turn it
            // face down.
            corners.insert(corners.end(), {a, c, b, b, c, d});
        }
    }
    return corners;
}

}  // namespace engine
