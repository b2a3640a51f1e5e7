#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/HeightField.h"
#include "engine/physics/HeightFieldCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::physics_test {
namespace {

// 6 x 5 samples 2 m apart with no two neighbours alike, so that a wrong split of a cell, a
// swapped axis or an off-centre shape all put a ray's hit at another height.
std::shared_ptr<const HeightField> bumpyField() {
    std::vector<float> heights;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 6; ++column) {
            heights.push_back(std::sin(static_cast<float>(column * 7 + row * 3)) * 2 + 1);
        }
    }
    return std::make_shared<const HeightField>(6, 5, 2.0f, std::move(heights));
}

// A ridge 4 m high along x = 10 across a 20 m square.
std::shared_ptr<const HeightField> ridgeField() {
    std::vector<float> heights;
    for (int row = 0; row < 11; ++row) {
        for (int column = 0; column < 11; ++column) heights.push_back(column == 5 ? 4.0f : 0.0f);
    }
    return std::make_shared<const HeightField>(11, 11, 2.0f, std::move(heights));
}

class HeightFieldGround : public PhysicsScene {};

TEST_F(HeightFieldGround, ARayDownMeetsTheHeightTheFieldGives) {
    const auto field = bumpyField();
    const Vec3 corner{-3, 0.5f, 4};
    place("Terrain", corner).addComponent<HeightFieldCollider>(field);
    // Samples, both triangles of cells, points beside the diagonal and on the far edges.
    const std::vector<std::pair<float, float>> points{
        {0.01f, 0.01f}, {2, 2},       {0.5f, 0.5f}, {1.5f, 1.5f}, {1.2f, 0.7f},
        {0.7f, 1.2f},   {5.3f, 7.1f}, {9.9f, 3.3f}, {7.5f, 7.9f}, {4.0f, 6.0f}};
    for (const auto& [x, z] : points) {
        const auto hit = world().raycast(corner + Vec3{x, 50, z}, {0, -1, 0}, 100);
        ASSERT_TRUE(hit) << x << ", " << z;
        EXPECT_NEAR(hit->point.y, corner.y + field->heightAt(x, z), 1e-3f) << x << ", " << z;
        EXPECT_GT(hit->normal.y, 0) << x << ", " << z;
    }
}

TEST_F(HeightFieldGround, AHillBlocksTheLineAcrossItButNotAboveIt) {
    place("Terrain", {0, 0, 0}).addComponent<HeightFieldCollider>(ridgeField());

    EXPECT_TRUE(world().linecast({2, 1.8f, 10}, {18, 1.8f, 10}));
    EXPECT_FALSE(world().linecast({2, 5, 10}, {18, 5, 10}));
}

TEST(HeightField, RefusesTooFewSamplesOrAMismatchedCount) {
    EXPECT_THROW(HeightField(1, 4, 1, std::vector<float>(4)), std::invalid_argument);
    EXPECT_THROW(HeightField(3, 3, 1, std::vector<float>(8)), std::invalid_argument);
    EXPECT_THROW(HeightField(3, 3, 0, std::vector<float>(9)), std::invalid_argument);
}

TEST(HeightField, OutsideItsExtentTheNearestEdgeHolds) {
    const auto field = bumpyField();
    EXPECT_FLOAT_EQ(field->heightAt(-5, -5), field->sample(0, 0));
    EXPECT_FLOAT_EQ(field->heightAt(50, 50), field->sample(5, 4));
    EXPECT_FLOAT_EQ(field->heightAt(4, -1), field->sample(2, 0));
}

}  // namespace
}  // namespace engine::physics_test
