#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mission/HuntMission.h"

namespace engine {
class Runtime;
}

namespace game {

// The resource holding the campaign's level layouts, level 1 first.
inline constexpr std::string_view kCampaignLayoutsResource = "Levels/Dunmere";

// How many levels the game has. The counts are the data's own and written nowhere else: the
// campaign layouts are the <Level> elements of kCampaignLayoutsResource, a catalogue series
// has the levels "CustomData/GameData" lists for it and a hunting series the <Hunt> elements
// of "Levels/Hunting" in it. A document that is missing or does not read counts nothing.
class LevelCounts {
public:
    explicit LevelCounts(engine::Runtime& runtime);

    int campaignLayouts() const { return layouts_; }
    // The highest campaign level a selection may name (see campaignLayoutOf).
    int lastCampaignLevel() const { return 2 * layouts_; }
    // The levels the catalogue lists for a series of a season ("Dunmere" "Primary").
    int catalogueLevels(std::string_view season, std::string_view series) const;
    // The hunts of a hunting series: "Sniper" by its season, "Rifle" and "Shotgun" by name.
    int hunts(std::string_view series, std::string_view season) const;

    // Every (season, series) of the catalogue with its count, in name order.
    using Listing = std::map<std::pair<std::string, std::string>, int>;
    const Listing& catalogue() const { return catalogue_; }

private:
    int layouts_ = 0;
    Listing catalogue_;
    std::vector<HuntMission> hunts_;
};

// The layout a campaign level plays. Levels past the last layout replay the layouts from the
// first, once round: with ten layouts level 11 plays layout 1 and level 20 layout 10. Any
// other level is returned as it is (it names no layout).
int campaignLayoutOf(int level, int layouts);

}  // namespace game
