#pragma once

#include <ostream>
#include <string>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

class Recorder;

// Game time after which an unfinished autoplay mission counts as lost.
constexpr double kAutoplaySeconds = 600;

// `dunmere --autoplay`: presets the campaign selection keys that are missing ("GPSeason"
// "Dunmere", "GPSeries" "Primary", the series' "_Level" 1; --level overrides the last) and the
// level's rewards from the mission catalogue, loads "GamePlay" and lets the bot play until the
// win or fail panel shows, or for kAutoplaySeconds. Prints "autoplay level N", "autoplay
// outcome win|loss|timeout", "autoplay kills K", "autoplay paid KEY AMOUNT" for each reward key
// and "pref KEY TYPE VALUE" for every key the mission wrote or changed, then "hash H" of the
// world (as a replay of its recording ends). With a recorder, the mission goes into its log.
// Returns 0 on a win, kExitBadOptions for a campaign --level past the data's last
// (LevelCounts::lastCampaignLevel), 1 otherwise.
int runAutoplay(engine::Runtime& runtime, const Options& options, std::ostream& out,
                Recorder* recorder = nullptr);

// What a mission scene shows: "win", "loss", or "none" while it goes on.
const char* missionOutcome(engine::Runtime& runtime);

// Lets the bot play the mission scene that is loaded until its win or fail panel shows, or for
// kAutoplaySeconds; returns "win", "loss" or "timeout". The bot's calls go to `recorder` when
// there is one.
std::string playLoadedMission(engine::Runtime& runtime, const Options& options, Recorder* recorder);

}  // namespace app
