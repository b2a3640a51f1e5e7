/*
 * Checks that clockText drops fractions and lets minutes run past 59 without an hour field, so
 * 3725 seconds read "62:05".
 */
#include <gtest/gtest.h>

#include "mission/MissionClock.h"

namespace game {
namespace {

TEST(MissionClock, CountsTotalMinutes) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{75, "1:15"}, {59.9f, "0:59"}, {3725, "62:05"}, {0, "0:00"}, {238, "3:58"}};
    for (const auto& c : cases) {
        EXPECT_EQ(clockText(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace game
