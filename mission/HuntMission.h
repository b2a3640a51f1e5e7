#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PreferenceStore;
}

namespace game {

// The resource holding the hunting levels.
inline constexpr std::string_view kHuntsResource = "Levels/Hunting";

// What a hunt hands to the "GamePlay" scene: one level of the "Sniper" series of a season, or
// of the "Rifle" or "Shotgun" series, whose season only chooses the look.
struct HuntMission {
    std::string series;
    std::string season;
    int number = 0;
    float time = 0;      // seconds
    std::string target;  // a rank name: "Soldiers" deer, "Rangers" rabbits, ...
    int chiefs = 0;
    int commandors = 0;
    int soldiers = 0;
    int rangers = 0;

    // The count of the main target's rank ("GP" + target); 0 for an unknown rank.
    int targetCount() const;
};

// "Sniper", "Rifle" or "Shotgun": a hunt is never played under a campaign series.
bool isHuntingSeries(std::string_view series);

// The attributes of one <Hunt> element; throws ParseError on a number that does not parse and
// on a series that is not a hunting series.
HuntMission readHuntMission(const pugi::xml_node& node);
// Every <Hunt> of the document, in order.
std::vector<HuntMission> readHuntMissions(std::string_view text);

// The "Sniper" series is looked up by its season, the other series by their name alone.
bool inSeries(const HuntMission& mission, std::string_view series, std::string_view season);
const HuntMission* findHuntMission(const std::vector<HuntMission>& missions,
                                   std::string_view series, std::string_view season, int number);
int huntSeriesLength(const std::vector<HuntMission>& missions, std::string_view series,
                     std::string_view season);

// The rewards the reward screen pays for a won hunt.
struct HuntRewards {
    int cash = 0;
    int gold = 0;
    int xp = 0;
};

// Writes the whole selection of a hunt, as every road into a hunt must: "GPSeason",
// "GPSeries", the series' "_Level" key, "GPTime", "GPTarget", the four counts and the reward
// keys "CashReward", "GoldReward", "XpReward"; for the rifle and shotgun series also
// "CurrentSeries".
void writeHuntSelection(engine::PreferenceStore& prefs, const HuntMission& mission,
                        const HuntRewards& rewards);

}  // namespace game
