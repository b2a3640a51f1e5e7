/*
 * Checks that keepProfileInBounds pulls stored numbers back into their ranges and writes nothing
 * when there is nothing to correct. The fixture builds a runtime on the real data folder, since
 * upper limits such as the player levels come from that data. A test stores raw values, makes one
 * call and reads the same keys again.
 */
#include "mission/ProfileBounds.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "profile/ProfileKeys.h"
#include "profile/UpdateSettings.h"
#include "support/TempFolder.h"

namespace game {
namespace {

struct Bound {
    std::string key;
    int stored;
    int kept;
};

class ProfileBounds : public ::testing::Test {
protected:
    ProfileBounds() {
        engine::RuntimeOptions options;
        options.dataDir = DUNMERE_DATA_DIR;
        runtime = std::make_unique<engine::Runtime>(std::move(options));
        runtime->state<UpdateSettings>().persistentFolder = noCopies.path();
    }
    engine::PreferenceStore& prefs() { return runtime->preferences(); }

    // Declared before the runtime so that it is destroyed after it: the folder still exists while
    // the runtime shuts down.
    support::TempFolder noCopies;
    std::unique_ptr<engine::Runtime> runtime;
};

// The shipped data: 50 player levels, 10 rifle hunts, the energy maximum the profile holds.
TEST_F(ProfileBounds, OutOfRangeValuesAreBroughtBackAndTheRestLeftAlone) {
    const int lowest = std::numeric_limits<int>::min();
    const Bound bounds[] = {
        {std::string(keys::TotalCash), -5000, 0},
        {std::string(keys::TotalGold), lowest, 0},
        {std::string(keys::CurrXp), -1, 0},
        {std::string(keys::TotalEnergy), 10, 10},
        {std::string(keys::CurrEnergy), 99, 10},
        {std::string(keys::GameChiefsKills), -3, 0},
        {std::string(keys::DailyEnemyKills), std::numeric_limits<int>::max(),
         std::numeric_limits<int>::max()},
        {std::string(keys::CurrLvl), 5000010, 50},
        {std::string(keys::CurrentRifleLevel), 999, 10},
        {std::string(keys::CurrentShotgunLevel), 0, 1},
        {keys::seriesLevel("Snow", "Sniper"), 999, 10},
    };
    // Everything is stored before the single call because limits can depend on each other: the
    // energy of 99 is cut to 10 by the maximum stored beside it.
    for (const Bound& bound : bounds) prefs().setInt(bound.key, bound.stored);

    keepProfileInBounds(*runtime);

    for (const Bound& bound : bounds) EXPECT_EQ(prefs().getInt(bound.key), bound.kept) << bound.key;
}

TEST_F(ProfileBounds, AProfileInRangeOrEmptyIsNotWritten) {
    prefs().setInt(keys::TotalCash, 1500);
    prefs().setInt(keys::CurrLvl, 3);
    const auto before = prefs().version();
    keepProfileInBounds(*runtime);
    // An unchanged version shows that not even an equal value was written back, and a missing key
    // is not created with a default.
    EXPECT_EQ(prefs().version(), before);
    EXPECT_FALSE(prefs().hasKey(keys::CurrEnergy));
}

}  // namespace
}  // namespace game
