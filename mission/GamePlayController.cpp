/*
 * Plays a timed hunt from the selection stored in the preferences up to the load of the next
 * scene. Setup on awake handles music and the one-time hint, then start reads the level, time and
 * target counts. After that update drains the clock while the game is neither paused nor over.
 * Kill reports, the clock and the player's death lead to one of two ending routines, which store
 * the outcome, wait briefly and load the main scene through the loading overlay. The member ended_
 * lets only the first ending through, while the runtime-wide isOver flag holds the clock still.
 */
#include "mission/GamePlayController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mission/Loading.h"
#include "mission/MissionClock.h"
#include "mission/MissionProgress.h"
#include "profile/PlayTime.h"
#include "profile/ProfileKeys.h"
#include "profile/SelectedMission.h"

namespace game {

namespace {

constexpr std::string_view kMainScene = "Main";

// Kept by the runtime rather than by a controller, so the flag can outlast the scene that set it;
// start has to clear it for each new hunt.
struct GamePlayState {
    bool isOver = false;
};

// Labels are optional scene references: a scene without one simply shows nothing, and callers need
// no check of their own.
void show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

void fade(const engine::Ref<engine::Text>& label, float alpha, float seconds) {
    if (label) label->crossFadeAlpha(alpha, seconds, true);
}

}  // namespace

// Returns a reference into the runtime's state, so callers both read the flag and assign to it
// through this one function.
bool& GamePlayController::isOver(engine::Runtime& runtime) {
    return runtime.state<GamePlayState>().isOver;
}

GamePlayController* GamePlayController::find(engine::Runtime& runtime) {
    return runtime.findObjectOfType<GamePlayController>();
}

// Runs before start, so a pause raised here by the hint is already in isPause when start chooses
// the time scale.
void GamePlayController::awake() {
    auto& prefs = runtime().preferences();
    if (Musics) {
        if (prefs.getString(keys::Musics) == "True") {
            Musics->play();
        } else {
            Musics->stop();
        }
    }
    if (blacky) blacky->crossFadeAlpha(0, 0.01f, true);
    // The presence of the key decides, not its value. It is written before the hint is raised, so
    // the next hunt finds it and skips the hint.
    if (!prefs.hasKey(keys::Hint)) {
        prefs.setString(keys::Hint, "NotDone");
        showHint();
    } else {
        isPause = false;
    }
    fade(hitText, 0, 1);
}

// The hint pauses the game like the pause menu until its "sens" action or its close button
// calls setPauseStatus(false).
void GamePlayController::showHint() {
    setPauseStatus(true);
    if (!CanvasObj) return;
    if (!PopObj) {
        runtime().log().warning("GamePlayController: no pop-up template for the hint");
        return;
    }
    runtime().instantiate(PopObj, CanvasObj.get()).setName("Hint");
}

void GamePlayController::start() {
    auto& prefs = runtime().preferences();
    const std::string target = prefs.getString(keys::GPTarget);
    runtime().log().debug("GamePlay selection: " + SelectedMission::season(prefs) + " " +
                          SelectedMission::series(prefs) + " level " +
                          std::to_string(SelectedMission::level(prefs)) + ", bound " +
                          std::to_string(SelectedMission::bound(prefs)) + ", chiefs " +
                          std::to_string(prefs.getInt(keys::GPChiefs)) + ", commandors " +
                          std::to_string(prefs.getInt(keys::GPCommandors)) + ", rangers " +
                          std::to_string(prefs.getInt(keys::GPRangers)) + ", soldiers " +
                          std::to_string(prefs.getInt(keys::GPSoldiers)) + ", target " + target);
    // Needs the selection keys already written, since the level to switch on is read from them.
    EnableLevel();
    chiefs = prefs.getInt(keys::GPChiefs);
    soldiers = prefs.getInt(keys::GPSoldiers);
    rangers = prefs.getInt(keys::GPRangers);
    commandors = prefs.getInt(keys::GPCommandors);
    // The target is a rank name that completes a key: "Soldiers" reads "GPSoldiers", so the total
    // equals the count of that rank.
    total_target = prefs.getInt("GP" + target);
    showTargets(targetKilled, false);
    // Bonuses are kept per hunt; without this reset a hunt that earns none would leave the
    // previous hunt's bonus in the profile.
    prefs.setInt(keys::LevelBonus, 0);
    // The hint raised on creation keeps the world stopped.
    runtime().setTimeScale(isPause ? 0 : 1);
    time = prefs.getFloat(keys::GPTime);
    // A flag left over from a mission whose result was never shown would stop this timer.
    isOver(runtime()) = false;
    // Set last, because update and the focus-loss pause both do nothing until the time and targets
    // are loaded.
    isGameStarted = true;
}

// A selection outside the levels (a missing key reads 0) plays the nearest level instead of
// indexing past the list.
void GamePlayController::EnableLevel() {
    if (Levels.empty()) return;
    auto& prefs = runtime().preferences();
    const std::string key = SelectedMission::levelKey(prefs);
    const int n = SelectedMission::level(prefs);
    const int last = static_cast<int>(Levels.size());
    // With five levels, a selection of 0 becomes 1 and a selection of 9 becomes 5, so the index
    // used below stays between 0 and 4. The empty list was turned away above, as clamp needs a
    // lower bound no greater than the upper one.
    const int nearest = std::clamp(n, 1, last);
    if (n != nearest) {
        runtime().log().warning(object().name() + ": " + key + " = " + std::to_string(n) +
                                " names no level; playing level " + std::to_string(nearest));
    }
    const auto& root = Levels[static_cast<std::size_t>(nearest - 1)];
    if (!root) return;
    root->setActive(true);
    // The level's ground was off when the scene's navigation mesh was built.
    runtime().system<engine::NavigationWorld>().rebuild();
}

// A paused, unstarted or finished hunt leaves the time untouched, so a pause costs the player no
// seconds.
void GamePlayController::update() {
    if (isPause || !isGameStarted || isOver(runtime())) return;
    time -= runtime().time().deltaTime;
    show(GameTimerTxt, "Time left " + clockText(time));
    if (timeIsUp(time)) {
        time = 0;
        MissionLost();
    }
}

void GamePlayController::PlayerDead() {
    MissionLost();
}

// ended_ is set before the routine starts, so a death and a time-out in the same frame cannot
// start two endings. Clearing isGameStarted also keeps a focus loss from opening the pause menu
// during the ending.
void GamePlayController::MissionLost() {
    if (ended_) return;
    ended_ = true;
    isTimeUp = true;
    isGameStarted = false;
    startRoutine("OnGameOver");
}

// The status and the mission record are written before the wait, so they are in place when the
// main scene loads. The controls object is switched off for that last second.
engine::Routine GamePlayController::OnGameOver() {
    auto& prefs = runtime().preferences();
    prefs.setString(keys::GameStatus, "GameOver");
    isOver(runtime()) = true;
    recordMissionEnd(runtime(), missionEnd(false));
    if (ControllerObj) ControllerObj->setActive(false);
    co_await engine::seconds(1);
    showLoadingBar("gameover");
}

// Main-target kills and shotgun kills run on separate counters, each compared with total_target on
// its own; two of one kind and one of the other do not add up to three.
void GamePlayController::getTarget(int count) {
    countTargets(targetKilled, count, false);
}

void GamePlayController::getTargetKilledShotgun(int kills) {
    countTargets(targetKilledShotgun, kills, true);
}

// Reports that arrive after the mission ended count for nothing.
void GamePlayController::countTargets(int& counter, int count, bool anyAnimal) {
    if (ended_) return;
    counter += count;
    showTargets(counter, anyAnimal);
    // The test is "at least", since one report can carry several kills: with a total of 3 and 2
    // counted, a report of 2 gives 4 and still wins. ended_ is set here rather than in the
    // routine, so the next report cannot start a second win.
    if (counter >= total_target && !isTimeUp) {
        ended_ = true;
        startRoutine("OnGameUp");
    }
}

// Kills beyond the total would make the remainder negative, so 4 kills against a total of 3 show
// as 0 remaining.
void GamePlayController::showTargets(int killed, bool anyAnimal) {
    show(targetText, targetsLeftText(runtime().preferences().getString(keys::GPTarget),
                                     std::max(0, total_target - killed), anyAnimal));
}

std::string GamePlayController::targetsLeftText(std::string_view target, int left, bool anyAnimal) {
    // The hunting data names a target by the rank its animals count under.
    struct Named {
        std::string_view rank, one, many;
    };
    static constexpr Named kAnimals[] = {{"Soldiers", "deer", "deer"},
                                         {"Rangers", "rabbit", "rabbits"},
                                         {"Commandors", "rhino", "rhinos"},
                                         {"Chiefs", "bear", "bears"}};
    // The general wording stands when every animal counts or when no rank matches: an unknown rank
    // with 2 left gives "2 animals remaining", while "Rangers" with 1 left gives "1 rabbit
    // remaining".
    Named named{"", "animal", "animals"};
    for (const Named& animal : kAnimals) {
        if (!anyAnimal && animal.rank == target) named = animal;
    }
    return std::to_string(left) + " " + std::string(left == 1 ? named.one : named.many) +
           " remaining";
}

// Reached only through countTargets, which has already set ended_. Raising isOver first stops the
// clock, so time cannot run out during the two seconds before the load.
engine::Routine GamePlayController::OnGameUp() {
    isOver(runtime()) = true;
    if (ControllerObj) ControllerObj->setActive(false);
    runtime().preferences().setString(keys::GameStatus, "GameUp");
    isGameStarted = false;
    recordMissionEnd(runtime(), missionEnd(true));
    co_await engine::seconds(2);
    showLoadingBar("gameup");
}

// The level played is the selection; the series' length is that of the levels the scene holds.
MissionEnd GamePlayController::missionEnd(bool won) const {
    auto& prefs = runtime().preferences();
    return {SelectedMission::season(prefs), SelectedMission::series(prefs),
            SelectedMission::level(prefs), static_cast<int>(Levels.size()), won};
}

void GamePlayController::getHitPoint(const std::string& name) {
    show(hitText, name + " Shot");
    fade(hitText, 1, 0.2f);
    // Drops the timer of an earlier hit, which would otherwise hide the newer text too soon. With
    // hits at 0 and 1.5 seconds, the text fades at 3.5 instead of 2.
    stopRoutines("delayed");
    startRoutine("delayed", delayed());
}

engine::Routine GamePlayController::delayed() {
    co_await engine::seconds(2);
    fade(hitText, 0, 0.2f);
}

// Stores the running totals, not the amounts just added: scores of 50 and then 30 leave 80 in the
// profile.
void GamePlayController::addScoreBonus(int score, int bonus) {
    myScore += score;
    myBonus += bonus;
    show(scoreTxt, "Score " + std::to_string(myScore));
    auto& prefs = runtime().preferences();
    prefs.setInt(keys::PlayerGameScore, myScore);
    prefs.setInt(keys::LevelBonus, myBonus);
}

// For "paused" the choice comes from action, so pauseButtonsAction sets it before calling. The two
// ending statuses overwrite action and both lead to the main scene; other statuses do nothing.
void GamePlayController::showLoadingBar(const std::string& gameStatus) {
    if (gameStatus == "paused") {
        if (action == "replay") {
            loadThroughOverlay(runtime().currentSceneName());
        } else if (action == "main") {
            loadThroughOverlay(std::string(kMainScene));
            runtime().preferences().setString(keys::GameStatus, "NONE");
        }
    } else if (gameStatus == "gameover" || gameStatus == "gameup") {
        action = gameStatus;
        loadThroughOverlay(std::string(kMainScene));
    }
}

// Play time is added first, before either way of leaving the scene. The overlay takes over the
// load only if it carries a Loading component; otherwise the scene is loaded directly.
void GamePlayController::loadThroughOverlay(const std::string& scene) {
    addPlayTime();
    if (LoadingObj) {
        engine::Object& overlay = runtime().instantiate(LoadingObj, CanvasObj.get());
        overlay.setName("Loading...");
        if (auto* loading = overlay.getComponent<Loading>()) {
            loading->levelName(scene);
            return;
        }
    }
    runtime().loadScene(scene);
}

void GamePlayController::addPlayTime() {
    PlayTime::addSceneTime(runtime());
}

void GamePlayController::pauseButtonsAction(const std::string& type) {
    playClick();
    if (type != "replay" && type != "main") return;
    action = type;
    showLoadingBar("paused");
}

// Pausing stops the world, not only the timer: a charging animal must not end a paused game.
void GamePlayController::Hud(const std::string& name) {
    if (name != "pause") return;
    playClick();
    setPauseStatus(true);
    if (!pauseMenu) return;
    engine::Object& menu = runtime().instantiate(pauseMenu, CanvasObj.get());
    menu.setName("PauseMenu");
}

// A window that loses the focus pauses a hunt in play; the player resumes from the pause menu.
void GamePlayController::onApplicationPause(bool paused) {
    // The isPause test keeps a second menu from being stacked on an open pause menu or on the
    // hint.
    if (paused && isGameStarted && !isPause && !isOver(runtime())) Hud("pause");
}

// Closing the window mid-hunt counts the hunt's time like leaving it for the menu.
void GamePlayController::onApplicationQuit() {
    addPlayTime();
}

// The flag and the time scale change together: update reads the flag, the rest of the world
// follows the scale.
void GamePlayController::setPauseStatus(bool status) {
    isPause = status;
    runtime().setTimeScale(status ? 0 : 1);
}

void GamePlayController::playClick() {
    // Only the exact text "True" turns the click on, the same convention awake uses for the music.
    if (runtime().preferences().getString(keys::Sounds) != "True") return;
    if (auto* source = object().getComponent<engine::AudioSource>(); source && click) {
        source->playOneShot(click);
    }
}

// The endings are started by name, so their entries here must match the strings given to
// startRoutine. The routine "delayed" has no entry, and getHitPoint hands it over directly.
const engine::Methods& GamePlayController::methods() const {
    static const engine::Methods table{
        engine::method("EnableLevel", &GamePlayController::EnableLevel),
        engine::method("PlayerDead", &GamePlayController::PlayerDead),
        engine::method("MissionLost", &GamePlayController::MissionLost),
        engine::method("OnGameOver", &GamePlayController::OnGameOver),
        engine::method("OnGameUp", &GamePlayController::OnGameUp),
        engine::method("getTarget", &GamePlayController::getTarget),
        engine::method("getTargetKilledShotgun", &GamePlayController::getTargetKilledShotgun),
        engine::method("getCountForAnimal", &GamePlayController::getCountForAnimal),
        engine::method("getHitPoint", &GamePlayController::getHitPoint),
        engine::method("addScoreBonus", &GamePlayController::addScoreBonus),
        engine::method("showLoadingBar", &GamePlayController::showLoadingBar),
        engine::method("pauseButtonsAction", &GamePlayController::pauseButtonsAction),
        engine::method("setPauseStatus", &GamePlayController::setPauseStatus),
        engine::method("getPauseStatus", &GamePlayController::getPauseStatus),
        engine::method("Hud", &GamePlayController::Hud),
    };
    return table;
}

}  // namespace game
