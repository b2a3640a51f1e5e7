/*
 * Draws the campaign's HUD and its win, fail and pause panels from the state that the
 * `GameManager` holds. `update` asks for the manager every frame and redraws the labels, health
 * bar, camera and timer from it. The win, fail and pause calls swap the Gameplay panel for their
 * own. From there the buttons either resume or go through `leaveFor`, which starts the scene load
 * whose progress `update` then shows. Rewards, totals and the ad counter are kept in the
 * preferences.
 */
#include "hud/UIController.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "ads/Ads.h"
#include "mission/GameManager.h"
#include "mission/MissionClock.h"
#include "profile/PlayTime.h"
#include "profile/ProfileKeys.h"
#include "profile/SceneInstance.h"
#include "profile/SoundController.h"

namespace game {

namespace {

constexpr std::string_view kMainMenuScene = "MainMenuQuill";
constexpr std::string_view kFailTip = "You need to kill all enemies Quickly.";
// Wins counted in "AdCounter" before a full-screen ad: it starts at 1, so every second win.
constexpr int kWinsPerAd = 3;
constexpr int kScorePerLevel = 100;

// Hit points as a player reads them: "100", "37.5".
std::string number(float value) {
    // A stream drops trailing zeros, where std::to_string would give "100.000000".
    std::ostringstream text;
    text << value;
    return text.str();
}

void show(const engine::Ref<engine::Text>& label, const std::string& text) {
    // Labels are optional: an empty one is skipped, so callers need no check of their own.
    if (label) label->setText(text);
}

void setShown(const engine::Ref<engine::Object>& panel, bool shown) {
    if (panel) panel->setActive(shown);
}

}  // namespace

UIController* UIController::Instance(engine::Runtime& runtime) {
    return sceneInstance<UIController>(runtime);
}

void UIController::start() {
    startRoutine(startHud());
}

engine::Routine UIController::startHud() {
    showKills();
    auto& prefs = runtime().preferences();
    if (GameManager* board = manager()) {
        // Levels count from 0 and the shown missions from 1, so level 4 reads "Mission 5".
        show(LevelNum, "Mission " + std::to_string(board->getCurrentLevel() + 1));
    }
    show(XP, "XP " + std::to_string(prefs.getInt(keys::CurrXp)) + "/" +
                 std::to_string(prefs.getInt(keys::XpNeeded)));
    co_await engine::seconds(1);
    // The manager is looked up again instead of keeping the pointer from before the wait, which
    // need not outlive it.
    if (GameManager* board = manager()) MaxHealth = board->GetPlayerHealth();
    runtime().log().info("MaxHealth = " + number(MaxHealth));
    // Only a missing counter is set; setting it every time would restart the count with each
    // scene.
    if (!prefs.hasKey(keys::AdCounter)) prefs.setInt(keys::AdCounter, 1);
}

void UIController::update() {
    // Comes before the manager check, so the loading bar moves even in a scene without a manager.
    showLoadProgress();
    GameManager* board = manager();
    if (!board) return;
    show(BulletCount, std::to_string(board->GetBulletLeft()) + " / " +
                          std::to_string(board->GetBulletPerClip()));
    showHealth();
    showKills();
    flyInCamera();
    showTimer();
}

GameManager* UIController::manager() const {
    return GameManager::Instance(runtime());
}

const LevelManager* UIController::level() const {
    const GameManager* board = manager();
    return board ? board->currentLayout() : nullptr;
}

void UIController::showKills() const {
    const GameManager* board = manager();
    const LevelManager* layout = level();
    if (!board || !layout) return;
    show(KillCount, "Enemies " + std::to_string(board->CurrentKillCount) + "/" +
                        std::to_string(layout->EnemyCount));
}

// Until MaxHealth is known (the first second) the bar shows full rather than dividing by 0.
void UIController::showHealth() const {
    const GameManager* board = manager();
    if (!HealthBar || !board) return;
    HealthBar->setFillAmount(MaxHealth > 0 ? board->GetPlayerHealth() / MaxHealth : 1.0f);
}

void UIController::showLoadProgress() const {
    // The bar keeps its fill until a load has been started and reports more than 0.
    if (progress && LoadingBar && progress->progress > 0) {
        LoadingBar->setFillAmount(progress->progress);
    }
}

// Before the win the camera waits, disabled, on its way; the first frame after the win panel it
// comes on at its start point and from then on flies to the level's follow object.
void UIController::flyInCamera() const {
    const GameManager* board = manager();
    if (!GameOverCamera || !board) return;
    engine::Transform& view = GameOverCamera->transform();
    // Only one case gets past this branch: the game is over and the camera is still off. Once
    // switched on below, the camera takes this branch in every later frame.
    if (GameOverCamera->isActiveAndEnabled() || !board->isGameOver) {
        const auto index = static_cast<std::size_t>(board->getCurrentLevel());
        // A negative level turns into a huge index in the cast, so this one check refuses both
        // ends.
        if (index >= board->startmanager.size()) return;
        const engine::Ref<engine::Object>& follow = board->startmanager[index].FollowObject;
        if (!follow) return;
        const engine::Vec3 target = follow->transform().position();
        // The step follows the frame time: at a `CamSpeed` of 15 and a frame of 0.02 s it is 0.3
        // metres.
        view.setPosition(
            engine::moveTowards(view.position(), target, runtime().time().deltaTime * CamSpeed));
        // Aimed after the move, so the view is right for the new position.
        view.lookAt(target);
        return;
    }
    // Both the object and the component must be on for `isActiveAndEnabled` to hold. With either
    // one off, the next frame would come here again and put the camera back at its start point.
    GameOverCamera->object().setActive(true);
    GameOverCamera->setEnabled(true);
    if (MainCamera) MainCamera->setEnabled(false);
    if (CamStartPoint) view.setPosition(CamStartPoint->transform().position());
}

// The mission's time left, and on a timed hostage level beside it the seconds the guards still
// wait once their countdown runs. A mission without a time limit shows no clock.
void UIController::showTimer() const {
    const GameManager* board = manager();
    const LevelManager* layout = level();
    if (!board || !layout) return;
    std::string text;
    if (board->TimeLimit > 0) text = "Time left " + clockText(board->TimeLeft);
    if (layout->isTimeBase) {
        // A `TimerCount` of 30 and a `StartTime` of 12 leave 18 s; once `StartTime` passes the
        // count, 0 is shown rather than a negative number.
        const int left = std::max(0, layout->TimerCount - board->StartTime);
        // The gap is added only when the mission's own clock stands in front of it.
        text += (text.empty() ? "" : "   ") + std::string("Hostage ") + std::to_string(left) + " s";
    }
    // An empty text is set as well, which clears the label when neither clock applies.
    show(Timer, text);
}

void UIController::fillResultLabels(const engine::Ref<engine::Text>& target,
                                    const engine::Ref<engine::Text>& kills) const {
    const GameManager* board = manager();
    const LevelManager* layout = level();
    if (layout) show(target, "Enemies: " + std::to_string(layout->EnemyCount));
    if (board) show(kills, "Killed: " + std::to_string(board->CurrentKillCount));
}

void UIController::GameWinUI() {
    setShown(Gameplay, false);
    setShown(GameComplete, true);
    fillResultLabels(Target, Headshot);
    auto& prefs = runtime().preferences();
    show(Rewards, "XP: " + std::to_string(prefs.getInt(keys::XpRewards)));
    show(Score, "Cash: " + std::to_string(prefs.getInt(keys::CashRewards)));
    // Each call adds the rewards again, so `GameWinUI` must run only once for a win.
    payRewards();
    if (auto* sound = SoundController::Instance(runtime())) sound->GameWinSound();
    paceWinAds();
}

void UIController::payRewards() const {
    auto& prefs = runtime().preferences();
    // Named so that it lives to the end of the function and spans all four additions; an unnamed
    // temporary would end on this line.
    const engine::PreferenceTransaction pay(prefs);
    prefs.addInt(keys::TotalGold, prefs.getInt(keys::GoldRewards));
    prefs.addInt(keys::TotalCash, prefs.getInt(keys::CashRewards));
    prefs.addInt(keys::CurrXp, prefs.getInt(keys::XpRewards));
    const GameManager* board = manager();
    const int index = board ? board->getCurrentLevel() : 0;
    // Level index 3 adds 300 points; index 0, also used when there is no manager, adds none.
    prefs.addInt(keys::PlayerScore, index * kScorePerLevel);
}

void UIController::paceWinAds() const {
    auto& prefs = runtime().preferences();
    prefs.addInt(keys::AdCounter, 1);
    if (prefs.getInt(keys::AdCounter) < kWinsPerAd) return;
    showAd();
    // Back to 1, not 0: from 1 the next two wins give 2 and 3, while from 0 the next ad would take
    // three wins.
    prefs.setInt(keys::AdCounter, 1);
}

void UIController::GameFailUI() {
    setShown(Gameplay, false);
    setShown(GameFail, true);
    fillResultLabels(FailTarget, FailHeadshot);
    show(FailRewards,
         "Score: " + std::to_string(runtime().preferences().getInt(keys::PlayerGameScore)));
    show(FailTip, std::string(kFailTip));
    show(FailReason, failReason());
    showAd();
    if (auto* sound = SoundController::Instance(runtime())) sound->GameOverSound();
}

std::string UIController::failReason() const {
    const GameManager* board = manager();
    // The order decides when several causes hold: time up wins over the hostage, and the player's
    // death is what remains, also without a manager.
    if (board && board->isTimeUp) return "Time is up";
    if (board && board->isHostage) return "The hostage was killed";
    return "You were killed";
}

void UIController::GamePauseUI() {
    setShown(Gameplay, false);
    setShown(GamePause, true);
    // `Resume` and `leaveFor` both set the scale back to 1; any new way out of the pause panel has
    // to do so too.
    runtime().setTimeScale(0);
    if (const GameManager* board = manager()) {
        const auto index = static_cast<std::size_t>(board->getCurrentLevel());
        if (index < board->startmanager.size()) {
            show(PauseObjective, board->startmanager[index].Message);
            show(PauseHint, board->startmanager[index].Hint);
        }
    }
    showAd();
}

// Closing the window mid-mission counts the mission's time like leaving it for the menu.
void UIController::onApplicationQuit() {
    PlayTime::addSceneTime(runtime());
}

void UIController::onApplicationPause(bool paused) {
    // The HUD check keeps a loss of focus from opening the pause panel over a result panel, or a
    // second time. Regaining the focus does nothing here.
    if (paused && Gameplay && Gameplay->activeSelf()) GamePauseUI();
}

void UIController::Resume() {
    runtime().setTimeScale(1);
    setShown(Gameplay, true);
    playClick();
    setShown(GamePause, false);
}

void UIController::Restart() {
    leaveFor(std::string(kMainMenuScene));
}

void UIController::MainMenu() {
    leaveFor(std::string(kMainMenuScene));
}

void UIController::RePlay() {
    // The selection is put back before `leaveFor` starts loading the scene again.
    if (auto* board = GameManager::Instance(runtime())) board->restoreSelection();
    leaveFor(runtime().currentSceneName());
}

// Only the play time is written to the profile here: no result, so the main menu opens without a
// result panel.
void UIController::leaveFor(const std::string& scene) {
    PlayTime::addSceneTime(runtime());
    // The scale may still be 0 from the pause panel.
    runtime().setTimeScale(1);
    setShown(LoadingScreen, true);
    playClick();
    // Kept in the member because `update` reads the load's progress from it every frame.
    progress = runtime().loadSceneAsync(scene);
    showAd();
}

void UIController::playClick() const {
    if (auto* sound = SoundController::Instance(runtime())) sound->ButtonClickSound();
}

void UIController::showAd() const {
    runtime().state<Ads>().showInterstitials();
}

const engine::Methods& UIController::methods() const {
    // Static, so the table is built once and the returned reference stays valid.
    static const engine::Methods table{
        engine::method("GameWinUI", &UIController::GameWinUI),
        engine::method("GameFailUI", &UIController::GameFailUI),
        engine::method("GamePauseUI", &UIController::GamePauseUI),
        engine::method("Resume", &UIController::Resume),
        engine::method("Restart", &UIController::Restart),
        engine::method("MainMenu", &UIController::MainMenu),
        engine::method("RePlay", &UIController::RePlay),
    };
    return table;
}

}  // namespace game
