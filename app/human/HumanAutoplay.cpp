#include "app/human/HumanAutoplay.h"

#include <cmath>
#include <string>

#include "app/human/HumanBot.h"
#include "engine/core/Runtime.h"
#include "profile/ProfileKeys.h"

namespace app {

namespace {

// Seconds of the player's time after which an unfinished road counts as a time-out: the
// longest mission's time limit and the menus on either side.
constexpr double kHumanSeconds = 900;

// Opens the levels before the wanted one, as if they were won, when the profile has no
// progress of that series yet.
void openLevels(engine::PreferenceStore& prefs, const HumanGoal& goal) {
    const std::string bound = goal.hunt.empty() ? game::keys::seriesLevelComp("Dunmere", "Primary")
                                                : game::keys::seriesLevelComp(goal.hunt, "Sniper");
    if (!prefs.hasKey(bound)) prefs.setInt(bound, goal.level + 1);
}

}  // namespace

int runHumanAutoplay(engine::Runtime& runtime, SDL_Window* window, const Options& options,
                     const std::function<void(float)>& step, std::ostream& out) {
    const HumanGoal goal{options.hunt, options.level.value_or(1)};
    openLevels(runtime.preferences(), goal);
    out << "human goal " << (goal.hunt.empty() ? "campaign" : goal.hunt) << " level " << goal.level
        << '\n';
    AimModel aim;
    aim.errorScale = options.aimError;
    HumanBot bot(HumanView(runtime), HumanHand(window), goal, aim, runtime.seed(), out);
    runtime.loadSceneNow(0);
    const auto frames = static_cast<long>(std::ceil(kHumanSeconds * options.fps));
    for (long frame = 0; frame < frames && !bot.finished() && !runtime.quitRequested(); ++frame) {
        bot.beforeFrame(options.frameTime());
        step(options.frameTime());
    }
    const HumanResult& result = bot.result();
    out << "human outcome " << result.outcome << '\n'
        << "human shots " << bot.shots() << '\n'
        << "human fight seconds " << static_cast<int>(result.fightSeconds) << '\n'
        << "human rewards " << result.rewards << '\n'
        << "human before cash " << result.before.cash << " gold " << result.before.gold << '\n'
        << "human after cash " << result.after.cash << " gold " << result.after.gold << '\n';
    const bool shown =
        bot.finished() && result.after.cash > result.before.cash && result.before.cash >= 0;
    return result.outcome == "win" && shown ? 0 : 1;
}

}  // namespace app
