#include <gtest/gtest.h>

#include "mission/CampaignBriefings.h"

namespace game {
namespace {

// Levels past the last layout replay the layouts from the first, and so their briefings.
TEST(CampaignBriefings, ALevelShowsTheBriefingOfTheLayoutItPlays) {
    const std::vector<std::string> briefings{"Dock", "Bridge"};
    const struct {
        int level;
        const char* briefing;
    } cases[] = {{1, "Dock"}, {2, "Bridge"}, {3, "Dock"}, {4, "Bridge"}, {5, ""}, {0, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(campaignBriefing(briefings, c.level), c.briefing) << c.level;
    }
}

}  // namespace
}  // namespace game
