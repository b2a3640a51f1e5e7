#pragma once

#include "client/Picture.h"
#include "client/texture/Recipe.h"

namespace client::texture {

// Paints the recipe's layers, bottom first, into a picture of its size. The same recipe gives
// the same bytes every time; fields repeat across the picture's edges, so a texture tiles.
Picture generate(const Recipe& recipe);

}  // namespace client::texture
