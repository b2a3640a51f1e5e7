/*
 * Reads the briefings from the campaign layouts' XML into a list and picks one by level number;
 * layout n sits at index n - 1.
 */
#include "mission/CampaignBriefings.h"

#include "engine/core/Runtime.h"
#include "mission/LevelCounts.h"
#include "profile/XmlText.h"

namespace game {

std::vector<std::string> campaignBriefings(engine::Runtime& runtime) {
    std::vector<std::string> briefings;
    const auto text = runtime.resources().text(kCampaignLayoutsResource);
    if (!text) return briefings;
    try {
        const pugi::xml_document document = xml::parse(*text);
        for (const pugi::xml_node& level : xml::root(document).children("Level")) {
            // A level without a briefing adds an empty string, which keeps the later ones at their
            // layout's index.
            briefings.emplace_back(level.child("Briefing").attribute("message").as_string());
        }
    } catch (const std::exception&) {
        // A partial list would give campaignLayoutOf too low a layout count.
        briefings.clear();
    }
    return briefings;
}

std::string campaignBriefing(const std::vector<std::string>& briefings, int level) {
    const int layout = campaignLayoutOf(level, static_cast<int>(briefings.size()));
    if (layout < 1 || layout > static_cast<int>(briefings.size())) return "";
    return briefings[static_cast<std::size_t>(layout - 1)];
}

}  // namespace game
