#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "client/model/Model.h"

namespace client {

// Models as binary glTF 2.0 files (.glb). A file holds glTF's axes, where +x is the model's
// left: on the way in and out x is mirrored and each triangle's corners run the other way.
// A material's texture name is its "texture" extra, or else the name of its base colour
// texture's image; KHR_materials_unlit marks an unlit one. A primitive with TEXCOORD_0 reads as
// laid by those coordinates (ModelPrimitive::uvs).

// Larger files are refused before they are read.
constexpr std::size_t kMaxModelFileBytes = std::size_t{64} << 20;

// The file's bytes; the same model gives the same bytes.
std::string writeGlb(const Model& model);

// The model of a file's bytes. Throws std::runtime_error saying what is wrong: not a binary glTF,
// truncated, a buffer missing or too short, more than a model may hold, an index out of range.
// Only what the file itself holds is read: a buffer or image named by a URI is not fetched.
Model readGlb(std::string_view bytes);

}  // namespace client
