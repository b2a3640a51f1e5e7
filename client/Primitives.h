#pragma once

#include <vector>

#include "client/MeshLibrary.h"

namespace client {

// Triangles of a unit shape centred on the origin (1 m across): position then normal, six
// floats a vertex.
std::vector<float> primitiveTriangles(Shape shape);

}  // namespace client
