#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace game {

// What a mission that ended hands to the progress rules.
struct MissionEnd {
    std::string season;    // "GPSeason"
    std::string series;    // "GPSeries"
    int level = 0;         // the level played, from 1
    int seriesLength = 0;  // levels of the series; a hunting series stops at its last
    bool won = false;
};

// The one home of the progress a mission's end writes, for the campaign and the hunts alike,
// one rule for each series ("L" and "C" are the series' "_Level" and "_LevelComp" keys):
// - the campaign's "Primary", "Support" and "Daily": a win writes L = level + 1 (the next level
//   is selected when the menu opens) and raises C to level + 2 but never lowers it, so replaying
//   an older level keeps what was unlocked. A won "Daily" also starts its day of cool-down, a
//   won "Support" is one more contract, and a lost "Daily" may be played again;
// - a season's "Sniper" hunts: winning the highest unlocked level (C - level = 1) below the
//   last opens the next, C + 1; L is left to the level selection;
// - "Rifle" and "Shotgun": a win moves the series' own current level on, up to the last.
// A loss writes nothing else; a series with no rule writes nothing and says so in the log.
void recordMissionEnd(engine::Runtime& runtime, const MissionEnd& end);

}  // namespace game
