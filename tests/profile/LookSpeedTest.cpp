/*
 * Checks the look speed factor, how a slider position maps to it and how it is stored. Reading a
 * stored value can rewrite it, so the order of calls in the second test matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "profile/LookSpeed.h"
#include "profile/ProfileKeys.h"

namespace game {
namespace {

TEST(LookSpeed, TheSliderRunsFromATenthToTenTimesWithTheDefaultInTheMiddle) {
    const struct {
        float position;
        float factor;
    } cases[] = {{0, 0.1f}, {0.25f, 0.316228f}, {0.5f, 1}, {1, 10}, {-1, 0.1f}, {2, 10}};
    // The points lie on 10 to the power of 2p - 1: 0.25 gives 10^-0.5, about 0.3162. Positions
    // beyond 0 and 1 are held at the ends.
    for (const auto& c : cases) {
        EXPECT_NEAR(LookSpeed::factorAt(c.position), c.factor, 1e-4f) << c.position;
    }
    for (float factor : {0.1f, 0.5f, 1.0f, 3.0f, 10.0f}) {
        EXPECT_NEAR(LookSpeed::factorAt(LookSpeed::sliderPosition(factor)), factor, 1e-4f);
    }
    EXPECT_EQ(LookSpeed::text(1), "1.00x");
}

TEST(LookSpeed, AValueOfTheOldMeaningIsResetToTheDefaultOnce) {
    engine::Runtime runtime;
    auto& prefs = runtime.preferences();
    EXPECT_FLOAT_EQ(LookSpeed::stored(prefs), 1) << "nothing stored";
    prefs.setFloat(keys::Sens, 3.5f);  // the hunting pause menu's slider of old
    EXPECT_FLOAT_EQ(LookSpeed::stored(prefs), 1);
    EXPECT_FLOAT_EQ(prefs.getFloat(keys::Sens), 1);
    // The same 3.5 now survives, because choose() marks it as a factor.
    LookSpeed::choose(runtime, 3.5f);
    EXPECT_FLOAT_EQ(LookSpeed::stored(prefs), 3.5f) << "a value chosen since stays";
    LookSpeed::choose(runtime, 50);
    EXPECT_FLOAT_EQ(LookSpeed::stored(prefs), LookSpeed::kHighest);
}

}  // namespace
}  // namespace game
