// The graphics-quality setting as the profile keeps it.
#include <gtest/gtest.h>

#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/render/GraphicsQuality.h"

namespace engine {
namespace {

using Setting = GraphicsQualitySetting;

// An empty store yields the default, and so does a stored name that is no level's; for each level,
// the string kept under kKey is its name from kLevels.
TEST(GraphicsQualityTest, AStoredLevelIsReadBackAndAnythingElseIsTheDefault) {
    MemoryPreferenceStore prefs;
    EXPECT_EQ(Setting::stored(prefs), Setting::kDefault);
    for (const QualityLevel& level : Setting::kLevels) {
        Setting::store(prefs, level.quality);
        EXPECT_EQ(prefs.getString(Setting::kKey), level.name);
        EXPECT_EQ(Setting::stored(prefs), level.quality);
        // Fails if looking a level up by its quality lands on another entry than the one just
        // stored.
        EXPECT_EQ(Setting::level(level.quality).name, level.name) << "the table's order";
    }
    prefs.setString(Setting::kKey, "ultra");
    EXPECT_EQ(Setting::stored(prefs), Setting::kDefault);
}

}  // namespace
}  // namespace engine
