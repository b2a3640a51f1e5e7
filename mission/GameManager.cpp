/*
 * Runs a campaign mission from choosing its layout to its win or loss. awake maps the selected
 * level to a layout and stores it as "CurrentLevel", the key later layout lookups read. Kills
 * arrive one by one in GameWin, which can declare the win or bring the second wave, while update
 * watches for the player's death and the clock. Each of these outcomes sets its flag at once,
 * records the result and starts a routine that shows the screen after a delay; the flags keep a
 * second outcome from being declared meanwhile.
 */
#include "mission/GameManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/StateHash.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerMenu.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"
#include "mission/LevelCounts.h"
#include "mission/MissionClock.h"
#include "mission/MissionProgress.h"
#include "mission/RespawnController.h"
#include "profile/ProfileKeys.h"
#include "profile/SelectedMission.h"
#include "profile/SoundController.h"

namespace game {

void GameManager::awake() {
    auto& prefs = runtime().preferences();
    // Kept from before the mission, because recording a win can move the selection on;
    // restoreSelection writes them back.
    selectionKey_ = SelectedMission::levelKey(prefs);
    selection_ = SelectedMission::level(prefs);
    TimeLimit = std::max(0.0f, prefs.getFloat(keys::GPTime));
    TimeLeft = TimeLimit;
    Level = selectedLevel();
    // Has to come before getCurrentLevel and currentLayout, which read the key written here.
    SetCurrectLevel(Level);
    const std::size_t index = static_cast<std::size_t>(getCurrentLevel());
    if (LevelManager* layout = currentLayout()) {
        if (layout->RespawnObject) layout->RespawnObject->setActive(true);
        placePlayer(*layout);
    }
    // selectedLevel returns at least 1, so the index is not negative. Layouts after the current
    // one are left as the scene has them.
    for (std::size_t earlier = 0; earlier < index && earlier < levelManager.size(); ++earlier) {
        if (levelManager[earlier].RespawnObject) {
            levelManager[earlier].RespawnObject->setActive(false);
        }
    }
    if (auto* sound = SoundController::Instance(runtime())) sound->GamePlaySound();
}

// A selection the scene has no layout for, after the replay of earlier layouts (campaignLayoutOf;
// a missing key reads 0), plays the nearest layout instead of indexing past the list.
int GameManager::selectedLevel() const {
    auto& prefs = runtime().preferences();
    const std::string key = SelectedMission::levelKey(prefs);
    const int layouts = static_cast<int>(levelManager.size());
    const int n = campaignLayoutOf(SelectedMission::level(prefs), layouts);
    // At least 1 even with no layouts, since std::clamp needs a lower bound no higher than the
    // upper one. currentLayout then returns null.
    const int last = std::max(1, layouts);
    if (n >= 1 && n <= last) return n;
    const int nearest = std::clamp(n, 1, last);
    runtime().log().warning(object().name() + ": " + key + " = " + std::to_string(n) +
                            " has no level layout; playing level " + std::to_string(nearest));
    return nearest;
}

void GameManager::placePlayer(const LevelManager& layout) {
    if (!Player || !layout.PlayerStart) return;
    const engine::Transform& startPoint = layout.PlayerStart->transform();
    Player->transform().setPosition(startPoint.position());
    Player->transform().setEulerAngles(startPoint.eulerAngles());
}

void GameManager::start() {
    auto& prefs = runtime().preferences();
    if (!prefs.hasKey(keys::CurrentLevel)) prefs.setInt(keys::CurrentLevel, 1);
    startRoutine("GunLoadatStart");
}

void GameManager::update() {
    // The F key fires for the frame it went down; it must not end a touch button's hold.
    if (inputcontroller) {
        const bool key = runtime().input().keyDown(engine::Key::F);
        // On the press frame this sends true, on the next frame false, and after that nothing, so
        // a held touch button is not released by an idle key.
        if (key || fireFromKey_) inputcontroller->FireButton(key);
        fireFromKey_ = key;
    }
    // The first declared outcome stands: a death after a win or a hostage's death is ignored.
    if (isGameFail || isGameOverCalled || isHostage) return;
    // Death is tested before the clock, so dying in the frame the time runs out does not count as
    // a time-out.
    if (playerComponents && playerComponents->dead()) {
        loseMission();
    } else if (countDown()) {
        isTimeUp = true;
        loseMission();
    }
}

// The clock runs from the briefing's close; true once it has run out.
bool GameManager::countDown() {
    // A limit of 0 means none; without this test TimeLeft, also 0, would read as run out at once.
    if (TimeLimit <= 0 || inBriefing) return false;
    TimeLeft = std::max(0.0f, TimeLeft - runtime().time().deltaTime);
    return timeIsUp(TimeLeft);
}

void GameManager::loseMission() {
    // Keeps update from coming here again in the next frame and GameWin from declaring a win
    // during the delay.
    isGameFail = true;
    recordMissionEnd(runtime(), missionEnd(false));
    startRoutine("WaitBeforeGameFail");
}

void GameManager::SetCurrectLevel(int Index) {
    runtime().preferences().setInt(keys::CurrentLevel, Index);
}

// Every enemy asks every frame; the answer is kept until the profile changes.
int GameManager::getCurrentLevel() const {
    const engine::PreferenceStore& prefs = runtime().preferences();
    if (!levelRead_ || levelRead_->version != prefs.version()) {
        // The stored level counts from 1 and the list from 0, so level 3 gives index 2.
        levelRead_ = LevelRead{prefs.version(), prefs.getInt(keys::CurrentLevel) - 1};
    }
    return levelRead_->index;
}

std::optional<std::size_t> GameManager::layoutIndex() const {
    const int index = getCurrentLevel();
    // A stored level of 0 gives -1, which has to be caught before the cast turns it into a huge
    // unsigned index.
    if (index < 0 || index >= static_cast<int>(levelManager.size())) return std::nullopt;
    return static_cast<std::size_t>(index);
}

LevelManager* GameManager::currentLayout() {
    const auto index = layoutIndex();
    return index ? &levelManager[*index] : nullptr;
}

const LevelManager* GameManager::currentLayout() const {
    const auto index = layoutIndex();
    return index ? &levelManager[*index] : nullptr;
}

// Called once per kill, not once per win. With an EnemyCount of 8 and a RespawnCount of 5, the
// fifth kill brings the reinforcements and the eighth declares the win.
void GameManager::GameWin() {
    CurrentKillCount += 1;
    LevelManager* layout = currentLayout();
    if (!layout) return;
    const bool lost = isGameFail || isHostage;
    if (!isGameOverCalled && !lost && CurrentKillCount >= layout->EnemyCount) {
        declareWin();
        return;
    }
    if (layout->isRespawn && CurrentKillCount >= layout->RespawnCount) {
        bringReinforcements(*layout);
    }
}

void GameManager::declareWin() {
    isStartRunning = true;
    // Set two seconds ahead of isGameOver, so a death or time-out before the win screen cannot
    // turn the win into a loss.
    isGameOverCalled = true;
    recordMissionEnd(runtime(), missionEnd(true));
    startRoutine("WaitBeforeGameOver");
}

// The level played is the layout's ("CurrentLevel"): a win of level 11, which replays layout 1,
// selects level 2 next.
MissionEnd GameManager::missionEnd(bool won) const {
    auto& prefs = runtime().preferences();
    return {SelectedMission::season(prefs), SelectedMission::series(prefs),
            prefs.getInt(keys::CurrentLevel), static_cast<int>(levelManager.size()), won};
}

void GameManager::restoreSelection() {
    // The key is empty until awake has run, and then there is nothing to restore.
    if (!selectionKey_.empty()) runtime().preferences().setInt(selectionKey_, selection_);
}

// Each enemy's AI is switched off before its object comes on and on again after, so its enable
// hook sets it up afresh.
void GameManager::bringReinforcements(LevelManager& layout) {
    // Cleared first, so later kills past RespawnCount do not bring the wave again.
    layout.isRespawn = false;
    auto* wave =
        layout.RespawnObject ? layout.RespawnObject->getComponent<RespawnController>() : nullptr;
    if (!wave) return;
    for (const auto& enemy : wave->RespawnObjects) {
        if (!enemy) continue;
        auto* ai = enemy->getComponent<EnemyBrain>();
        if (ai) ai->setEnabled(false);
        enemy->setActive(true);
        if (ai) ai->setEnabled(true);
    }
}

// The HUD goes after one second and the win screen comes after two. The screens are looked up
// after each wait, so no pointer is held across one. isGameOver is set last, once the screen has
// been asked for.
engine::Routine GameManager::WaitBeforeGameOver() {
    co_await engine::seconds(1);
    hideHud();
    co_await engine::seconds(1);
    if (auto* ui = sceneInstance<CampaignScreens>(runtime())) ui->GameWinUI();
    isGameOver = true;
}

engine::Routine GameManager::WaitBeforeGameFail() {
    hideHud();
    co_await engine::seconds(1);
    if (auto* ui = sceneInstance<CampaignScreens>(runtime())) ui->GameFailUI();
}

void GameManager::hideHud() {
    if (auto* ui = sceneInstance<CampaignScreens>(runtime())) ui->hideGameplay();
}

engine::Routine GameManager::GunLoadatStart() {
    co_await engine::seconds(1);
    if (menucontroller) menucontroller->giveAllWeaponsAndAmmo();
    const LevelManager* layout = currentLayout();
    // Without a layout this is false, so weapon 2 is chosen.
    const bool assault = layout && layout->levelgun == LevelGun::Assault;
    if (inputcontroller) inputcontroller->ChangeWeapon(assault ? 1 : 2);
    co_await engine::seconds(3);
    if (inputcontroller) inputcontroller->RemoveAllWeapons();
}

void GameManager::RestartRunning() {
    isStartRunning = true;
}

// Returns 0 for no current weapon as well as for an empty clip.
int GameManager::GetBulletLeft() const {
    const kit::WeaponBehavior* weapon =
        playerweapons ? playerweapons->currentWeaponBehavior() : nullptr;
    return weapon ? weapon->bulletsLeft : 0;
}

int GameManager::GetBulletPerClip() const {
    const kit::WeaponBehavior* weapon =
        playerweapons ? playerweapons->currentWeaponBehavior() : nullptr;
    return weapon ? weapon->bulletsPerClip : 0;
}

float GameManager::GetPlayerHealth() const {
    return playerComponents ? playerComponents->hitPoints : 0;
}

const engine::Methods& GameManager::methods() const {
    // The routines are started by name alone, so their entries have to match the strings given to
    // startRoutine.
    static const engine::Methods table{
        engine::method("SetCurrectLevel", &GameManager::SetCurrectLevel),
        engine::method("GameWin", &GameManager::GameWin),
        engine::method("WaitBeforeGameOver", &GameManager::WaitBeforeGameOver),
        engine::method("WaitBeforeGameFail", &GameManager::WaitBeforeGameFail),
        engine::method("GunLoadatStart", &GameManager::GunLoadatStart),
        engine::method("RestartRunning", &GameManager::RestartRunning),
        engine::method("SpotterOn", &GameManager::SpotterOn),
    };
    return table;
}

// Only these two values are added, so runs that differ just in TimeLeft, for example, add the same
// here.
void GameManager::hashState(engine::StateHash& hash) const {
    hash.add(CurrentKillCount);
    hash.add(isGameOver);
}

}  // namespace game
