#include "client/Icon.h"

#include <gtest/gtest.h>

namespace client {
namespace {

// Measured, not compared: the outside is clear, the centre the reticle's red dot, the badge
// between dark, at the smallest and the largest size.
TEST(Icon, IsABadgeWithARedCentreOnAClearGround) {
    for (int size : {16, 64, 512}) {
        const Picture icon = drawIcon(size);
        ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(size) * size * 4);
        EXPECT_EQ(icon.at(0, 0)[3], 0) << size;
        EXPECT_EQ(icon.at(size - 1, size - 1)[3], 0) << size;
        const unsigned char* centre = icon.at(size / 2, size / 2);
        EXPECT_EQ(centre[3], 255) << size;
        EXPECT_GT(centre[0], 2 * centre[1]) << size << ": red";
        const unsigned char* badge = icon.at(size / 2 - size / 8, size / 2 + size / 8);
        EXPECT_EQ(badge[3], 255) << size;
        EXPECT_LT(badge[0] + badge[1] + badge[2], 3 * 80) << size << ": dark";
    }
}

}  // namespace
}  // namespace client
