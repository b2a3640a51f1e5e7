#pragma once

#include <vector>

#include "client/MeshLibrary.h"

namespace client {

struct ShapeVertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    float u = 0, v = 0;
};

// The triangles of a part's unit shape (1 m across, centred on the origin), three corners a
// triangle, each turned so that (b - a) x (c - a) points the way its corners' normals do. The
// bumps of `noise` and the normals the part asks for are applied; `size`, `turn` and `center`
// are not.
std::vector<ShapeVertex> shapeTriangles(const MeshPart& part);

}  // namespace client
