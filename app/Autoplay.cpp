/*
 * Plays one mission with the bot and prints what it changed. `runAutoplay` first writes the
 * preferences the mission starts from, then records the reward totals and the preference listing,
 * loads the scene and steps it until an outcome shows. The report is the difference between the
 * preferences then and now, so the order of these steps matters. `playLoadedMission` runs only the
 * stepping part, on a scene that is already loaded.
 */
#include "app/Autoplay.h"

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/HuntAutoplay.h"
#include "app/PrefCommand.h"
#include "app/Recorder.h"
#include "app/Runner.h"
#include "engine/core/Runtime.h"
#include "hud/UIController.h"
#include "mission/GameManager.h"
#include "mission/LevelCounts.h"
#include "mission/MissionRefusal.h"
#include "profile/GameDataReader.h"
#include "profile/ProfileKeys.h"
#include "profile/ReadOrReport.h"
#include "profile/SelectedMission.h"

namespace app {

namespace {

namespace keys = game::keys;

constexpr std::string_view kMissionScene = "GamePlay";
// The order matters: `runAutoplay` stores the starting totals in this order and `report` matches
// them by index.
constexpr std::string_view kRewardKeys[] = {keys::TotalGold, keys::TotalCash, keys::CurrXp,
                                            keys::PlayerScore};

enum class Outcome { Win, Loss, Timeout };

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Win:
            return "win";
        case Outcome::Loss:
            return "loss";
        case Outcome::Timeout:
            return "timeout";
    }
    return "timeout";
}

// The level key of the selected series; --level replaces what it holds.
std::string presetSelection(engine::PreferenceStore& prefs, const Options& options) {
    game::SelectedMission::selectByDefault(prefs, "Dunmere", "Primary");
    std::string levelKey = game::SelectedMission::levelKey(prefs);
    if (options.level) {
        // The option overwrites a stored level, while 1 is written only when none is stored. A
        // profile at level 5 therefore plays level 5 when no option is given.
        prefs.setInt(levelKey, *options.level);
    } else if (!prefs.hasKey(levelKey)) {
        prefs.setInt(levelKey, 1);
    }
    return levelKey;
}

// What the mission selection would have written for this level (its rewards and time limit),
// when it has not. The catalogue is read without a scene object, so the world the mission
// starts in is the game's own (and a recording of it replays to the same objects).
void presetRewards(engine::Runtime& runtime, int level) {
    auto& prefs = runtime.preferences();
    const auto text = runtime.resources().text("CustomData/GameData");
    if (!text) return;
    game::GameDataReader catalogue;
    const auto read = [&] { catalogue.ReadingSeason(*text); };
    // A non-empty result means the catalogue did not read, so nothing is taken from a half-filled
    // one.
    if (!game::readOrReport(runtime, "CustomData/GameData", *text, read).empty()) return;
    const game::GameDataReader* reader = &catalogue;
    const auto* season = reader->findSeason(game::SelectedMission::season(prefs));
    const auto* series =
        season ? season->findSeries(game::SelectedMission::series(prefs)) : nullptr;
    const auto* mission = series ? series->findLevel(level) : nullptr;
    if (!mission) return;
    // Each key is tested by itself, so a stored value stays even when the others are filled in
    // from the catalogue.
    if (!prefs.hasKey(keys::GoldRewards)) prefs.setInt(keys::GoldRewards, mission->GoldReward);
    if (!prefs.hasKey(keys::CashRewards)) prefs.setInt(keys::CashRewards, mission->CashReward);
    if (!prefs.hasKey(keys::XpRewards)) prefs.setInt(keys::XpRewards, mission->Xp);
    if (!prefs.hasKey(keys::GPTime)) prefs.setFloat(keys::GPTime, mission->LevelTime);
}

// The listing comes from the same command that prints preferences, so its lines can be printed as
// they are. The value is part of the line, so a changed key gives a line that the earlier set
// lacks.
std::set<std::string> listedPrefs(engine::PreferenceStore& prefs) {
    std::ostringstream listing;
    const std::vector<std::string> list{"list"};
    runPrefCommand(prefs, list, listing);
    std::set<std::string> lines;
    std::istringstream text(listing.str());
    for (std::string line; std::getline(text, line);) lines.insert(line);
    return lines;
}

// The hunt is asked first, and only without an answer from it do the campaign's board and fail
// panel count. The board is tested before the panel, so a mission that shows both is a win.
std::optional<Outcome> outcomeShown(engine::Runtime& runtime) {
    if (const auto won = huntOutcome(runtime)) return *won ? Outcome::Win : Outcome::Loss;
    const game::GameManager* board = game::GameManager::Instance(runtime);
    if (board && board->isGameOver) return Outcome::Win;
    const game::UIController* ui = game::UIController::Instance(runtime);
    if (ui && ui->GameFail && ui->GameFail->activeInHierarchy()) return Outcome::Loss;
    return std::nullopt;
}

Outcome play(engine::Runtime& runtime, const Options& options, Recorder* recorder) {
    AutoplayBot bot(runtime, recorder);
    // The limit is counted in frames, not in wall time, so it does not depend on the machine's
    // speed. At 30 frames a second, 600 seconds make 18000 frames; a fraction is rounded up.
    const auto frames = static_cast<long>(std::ceil(kAutoplaySeconds * options.fps));
    for (long frame = 0; frame < frames && !runtime.quitRequested(); ++frame) {
        // The bot acts before the step so that the frame about to run sees its input.
        bot.beforeFrame();
        runtime.step(options.frameTime());
        if (auto outcome = outcomeShown(runtime)) return *outcome;
    }
    // A quit request also ends the loop and is reported as a timeout.
    return Outcome::Timeout;
}

void report(engine::Runtime& runtime, Outcome outcome, const std::vector<int>& before,
            const std::set<std::string>& listedBefore, std::ostream& out) {
    auto& prefs = runtime.preferences();
    out << "autoplay outcome " << outcomeName(outcome) << '\n';
    const game::GameManager* board = game::GameManager::Instance(runtime);
    // A scene without a board is a hunt here, and its kills are counted elsewhere.
    out << "autoplay kills " << (board ? board->CurrentKillCount : huntKills(runtime)) << '\n';
    for (std::size_t i = 0; i < std::size(kRewardKeys); ++i) {
        // Prints the change, not the total: gold going from 1200 to 1450 prints 250, and a drop
        // prints a negative number.
        out << "autoplay paid " << kRewardKeys[i] << ' ' << prefs.getInt(kRewardKeys[i]) - before[i]
            << '\n';
    }
    for (const std::string& line : listedPrefs(prefs)) {
        // Only lines that are new since the first listing are printed, so a key the mission
        // removed does not appear.
        if (!listedBefore.contains(line)) out << line << '\n';
    }
}

}  // namespace

// Uses the same test as the play loop, so both agree on when a mission is over. The text is a
// literal and needs no freeing.
const char* missionOutcome(engine::Runtime& runtime) {
    const auto outcome = outcomeShown(runtime);
    return outcome ? outcomeName(*outcome) : "none";
}

std::string playLoadedMission(engine::Runtime& runtime, const Options& options,
                              Recorder* recorder) {
    return outcomeName(play(runtime, options, recorder));
}

int runAutoplay(engine::Runtime& runtime, const Options& options, std::ostream& out,
                Recorder* recorder) {
    auto& prefs = runtime.preferences();
    std::string levelKey;
    if (options.hunt.empty()) {
        // The level is checked before any preset is written, so a refused one leaves the selection
        // as it was.
        const int last = game::LevelCounts(runtime).lastCampaignLevel();
        if (options.level && *options.level > last) {
            out << "autoplay: no campaign level " << *options.level
                << "; the layouts make levels 1 to " << last << '\n';
            return kExitBadOptions;
        }
        levelKey = presetSelection(prefs, options);
        // The level is read back from the preferences because it may come from the profile instead
        // of the option.
        presetRewards(runtime, prefs.getInt(levelKey));
    } else if (const auto huntKey = presetHunt(runtime, options)) {
        levelKey = *huntKey;
    } else {
        out << "autoplay: no hunting level " << options.level.value_or(1) << " of " << options.hunt
            << '\n';
        return 1;
    }
    out << "autoplay level " << prefs.getInt(levelKey) << '\n';
    const auto scene = runtime.scenes().indexOf(kMissionScene);
    if (!scene) return 1;
    std::vector<int> before;
    // Both snapshots are taken after the presets, so the rewards and level written above are not
    // reported as the mission's work, and before the load, so whatever the scene writes while
    // starting is.
    for (std::string_view key : kRewardKeys) before.push_back(prefs.getInt(key));
    const std::set<std::string> listedBefore = listedPrefs(prefs);
    // Logged ahead of the load, so the scene change stands before the bot's calls in the
    // recording.
    if (recorder) recorder->command("scene load " + std::to_string(*scene));
    runtime.loadSceneNow(*scene);
    // A refused mission stops here, before any frame is played, and prints no outcome or hash.
    if (const std::string refused = game::MissionRefusal::take(runtime); !refused.empty()) {
        out << "autoplay: the mission was refused: " << refused << '\n';
        return 1;
    }
    const Outcome outcome = play(runtime, options, recorder);
    report(runtime, outcome, before, listedBefore, out);
    // Taken with no step after the last played frame, so the hash describes the world in which the
    // outcome was seen.
    out << "hash " << worldHashText(runtime) << '\n';
    return outcome == Outcome::Win ? 0 : 1;
}

}  // namespace app
