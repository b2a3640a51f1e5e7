/*
 * Counts the game's levels once, in the constructor, and answers later queries from the kept
 * results. Its three text resources are read one by one, each with its own error handling, so one
 * that is missing or fails to parse leaves its own count at zero or empty without disturbing the
 * others. The rule that maps a second round of campaign levels onto the layouts is a free function
 * that takes the layout count as an argument.
 */
#include "mission/LevelCounts.h"

#include <iterator>

#include "engine/core/Runtime.h"
#include "profile/GameDataReader.h"
#include "profile/XmlText.h"

namespace game {

namespace {

constexpr std::string_view kCatalogueResource = "CustomData/GameData";

template <class Read>
void readResource(engine::Runtime& runtime, std::string_view resource, Read&& read) {
    const auto text = runtime.resources().text(resource);
    if (!text) return;
    try {
        read(*text);
    } catch (const std::exception&) {
        // Counted as nothing: the scene or the menu that reads the document reports it.
    }
}

}  // namespace

LevelCounts::LevelCounts(engine::Runtime& runtime) {
    readResource(runtime, kCampaignLayoutsResource, [&](const std::string& text) {
        const pugi::xml_document document = xml::parse(text);
        const auto levels = xml::root(document).children("Level");
        layouts_ = static_cast<int>(std::distance(levels.begin(), levels.end()));
    });
    readResource(runtime, kCatalogueResource, [&](const std::string& text) {
        GameDataReader reader;
        reader.ReadingSeason(text);
        for (const auto& season : reader.AllSeason) {
            for (const auto& series : season.listOfSeries) {
                // A season and series listed twice keep the count of the later entry; the counts
                // are not added up.
                catalogue_[{season.Name, series.Name}] =
                    static_cast<int>(series.listOfLevels.size());
            }
        }
    });
    readResource(runtime, kHuntsResource,
                 [&](const std::string& text) { hunts_ = readHuntMissions(text); });
}

int LevelCounts::catalogueLevels(std::string_view season, std::string_view series) const {
    const auto found = catalogue_.find({std::string(season), std::string(series)});
    return found == catalogue_.end() ? 0 : found->second;
}

int LevelCounts::hunts(std::string_view series, std::string_view season) const {
    return huntSeriesLength(hunts_, series, season);
}

int campaignLayoutOf(int level, int layouts) {
    // With ten layouts, level 20 gives 10, while level 21 fails the second test and comes back as
    // 21.
    return level > layouts && level <= 2 * layouts ? level - layouts : level;
}

}  // namespace game
