/*
 * Runs a table of view directions and attacker offsets through sideOf, one named test per row, and
 * compares the side it picks.
 */
#include <gtest/gtest.h>

#include "hud/DamageDirection.h"
#include "support/NamedCases.h"

namespace game {
namespace {

using support::PrintTo;

struct SideCase {
    const char* name;
    engine::Vec3 forward;
    engine::Vec3 toAttacker;
    DamageDirection::Side side;
};

class DamageSides : public ::testing::TestWithParam<SideCase> {};

// A view along -z has +x to its right; the attacker's height does not count.
TEST_P(DamageSides, TheNearestOfTheFourSidesOfTheView) {
    const SideCase& c = GetParam();
    // This derives the right vector for views along the z axis only. In TurnedAround the view is
    // along +z, so right is -x, and an attacker at x = 10 is on the left.
    const engine::Vec3 right = c.forward.z < 0 ? engine::Vec3{1, 0, 0} : engine::Vec3{-1, 0, 0};
    EXPECT_EQ(DamageDirection::sideOf(c.forward, right, c.toAttacker), c.side);
}

// The larger horizontal part decides: {10, -3, -2} lies 10 to the right and only 2 ahead, so it is
// Right.
INSTANTIATE_TEST_SUITE_P(
    DamageDirection, DamageSides,
    ::testing::Values(SideCase{"Ahead", {0, 0, -1}, {0.2f, 5, -10}, DamageDirection::Ahead},
                      SideCase{"Behind", {0, 0, -1}, {1, 0, 10}, DamageDirection::Behind},
                      SideCase{"Right", {0, 0, -1}, {10, -3, -2}, DamageDirection::Right},
                      SideCase{"Left", {0, 0, -1}, {-10, 0, 3}, DamageDirection::Left},
                      SideCase{"TurnedAround", {0, 0, 1}, {10, 0, 0}, DamageDirection::Left}),
    support::CaseName());

}  // namespace
}  // namespace game
