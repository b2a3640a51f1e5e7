#pragma once

#include <memory>
#include <vector>

#include "engine/core/HeightField.h"
#include "engine/core/Math.h"

namespace scenes {

class LayoutParts;

// Ground a layout leaves level (<Flat>): a rectangle at the terrain's base height, which blends
// into the hills over `margin` metres around it.
struct TerrainFlat {
    engine::Vec3 center;  // y is unused
    float width = 0;
    float depth = 0;
    float margin = 8;
};

// A level way across the hills (<Path>): `width` metres wide along its points, blending into
// the hills over `margin` metres either side.
struct TerrainPath {
    std::vector<engine::Vec3> points;  // y is unused
    float width = 6;
    float margin = 8;
};

// A layout's ground (<Terrain>): seeded hills `hills` metres high over a `width` x `depth`
// rectangle around `center`, sampled every `cell` metres, rising by `edge` metres towards its
// border and level wherever a flat area or a path lies. The reader makes the heights; the builder
// gives them to physics, navigation and drawing.
struct LayoutTerrain {
    engine::Vec3 center;
    float width = 0;
    float depth = 0;
    float cell = 2;
    float hills = 0;
    float edge = 0;
    int seed = 1;
    std::vector<TerrainFlat> flats;
    std::vector<TerrainPath> paths;
    std::shared_ptr<const engine::HeightField> field;
    // openAt at every sample of the field: where the client may grow plants.
    std::shared_ptr<const engine::HeightField> open;

    // The corner of sample (0, 0), relative to the layout's origin.
    engine::Vec3 corner() const { return center - engine::Vec3{width / 2, 0, depth / 2}; }
    bool covers(float x, float z) const;
    // 0 on a flat area or a path, rising to 1 a margin away from them: where hills may rise.
    float openAt(float x, float z) const;
    // The ground's height above (x, z) of the layout's space.
    float heightAt(float x, float z) const;
};

// The height of the ground of `parts` above (x, z) of the layout's space: that of the first
// terrain covering the point, else 0 (a layout of boxes).
float groundHeight(const LayoutParts& parts, float x, float z);

// `local` raised by the ground under it: a layout's heights count from the ground.
engine::Vec3 onGround(const LayoutParts& parts, engine::Vec3 local);

}  // namespace scenes
