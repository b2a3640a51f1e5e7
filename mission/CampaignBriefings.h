#pragma once

#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace game {

// The briefing message of each campaign layout, layout 1 first. The briefing is the text true
// of what its layout builds, so the mission page shows it too and no second description can
// drift from it. Empty when the layouts' document is missing or does not read (the scene
// that builds them reports why).
std::vector<std::string> campaignBriefings(engine::Runtime& runtime);

// The briefing of campaign level `level` (levels past the last layout replay the earlier ones,
// campaignLayoutOf); empty for a level with no layout.
std::string campaignBriefing(const std::vector<std::string>& briefings, int level);

}  // namespace game
