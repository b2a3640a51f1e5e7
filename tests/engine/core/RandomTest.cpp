/*
 * Pins the seeded generator down from two sides: the exact numbers one seed gives, and the bounds
 * and spread of many draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

// The first numbers of each kind for one seed, as every standard library must give them: a
// change here changes every replay's hash and every autoplay's numbers.
TEST(Random, TheSameSeedGivesTheseNumbers) {
    // One generator serves all three loops, so the expected numbers depend on the order and count
    // of the draws before them; one more float would shift the ints and values that follow.
    Random random(7);
    std::vector<float> floats;
    for (int i = 0; i < 3; ++i) floats.push_back(random.range(-2.0f, 3.0f));
    EXPECT_EQ(floats, (std::vector<float>{1.7719264f, 2.74650574f, -1.41292882f}));
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(random.range(-5, 100));
    EXPECT_EQ(ints, (std::vector<int>{46, 56, 73, 79, 83, 91}));
    std::vector<float> values;
    for (int i = 0; i < 3; ++i) values.push_back(random.value());
    EXPECT_EQ(values, (std::vector<float>{0.717905641f, 0.755744994f, 0.596188724f}));
    random.reseed(7);
    EXPECT_EQ(random.range(-2.0f, 3.0f), floats[0]) << "reseeding starts the same numbers again";
}

TEST(Random, NumbersStayInTheirRangeAndReachEveryInt) {
    Random random(11);
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; ++i) {
        // The int range leaves out its maximum, so the picks are -1, 0 and 1, and adding 1 makes
        // them indexes into seen. The float range may return its upper bound.
        const int pick = random.range(-1, 2);
        ASSERT_GE(pick, -1);
        ASSERT_LT(pick, 2);
        ++seen[pick + 1];
        const float f = random.range(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 0.75f);
    }
    for (int count : seen) EXPECT_NEAR(count, 1000, 120) << "each of the three about as often";
    EXPECT_EQ(random.range(4, 5), 4);
    EXPECT_EQ(random.range(4, 2), 4) << "an empty range gives its minimum";
    EXPECT_EQ(random.range(1.5f, 1.5f), 1.5f);
    // The span is 4294967294, too wide for a signed 32-bit int but not for an unsigned one.
    EXPECT_GE(random.range(-2147483647, 2147483647), -2147483647) << "the widest span fits";
}

}  // namespace
}  // namespace engine
