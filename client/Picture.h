#pragma once

#include <cstddef>
#include <vector>

namespace client {

// RGBA rows, the top row first: a drawn frame read back, a generated texture, a PNG's pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // The pixel `x` from the left, `y` from the bottom (the UI's and the camera's convention).
    const unsigned char* at(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
    }
};

}  // namespace client
