#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CatalogueCheck.h"

namespace scenes {
namespace {

// What the mission selection shows for a campaign mission is what its layout plays: the enemy
// counts by rank, the gun type and a gun of that type. The rewards are the catalogue's own.
TEST(CatalogueAndLayouts, EveryCampaignMissionShowsWhatItsLayoutPlays) {
    EXPECT_EQ(support::catalogueProblems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace scenes
