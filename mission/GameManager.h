#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "mission/CampaignParts.h"
#include "mission/LevelManager.h"
#include "mission/MissionProgress.h"
#include "mission/StartCameraManager.h"
#include "profile/SceneInstance.h"

namespace kit {
class CameraControl;
class FPSPlayer;
class PlayerMenu;
class PlayerWeapons;
}  // namespace kit

namespace game {

class VisibleBody;

// Runs a campaign mission whose scene holds several level layouts: picks the selected layout,
// arms the player, counts kills, brings in one reinforcement wave and declares the outcome.
// It is also the campaign scene's shared board of flags that the enemies, hostages, health bars,
// touch input, briefing and HUD read and write. Sits on the object tagged "GC".
class GameManager : public engine::Component {
public:
    engine::Ref<CampaignControls> inputcontroller;
    engine::Ref<kit::PlayerMenu> menucontroller;
    engine::Ref<kit::PlayerWeapons> playerweapons;
    engine::Ref<kit::CameraControl> cameraconroller;
    engine::Ref<VisibleBody> visiblebody;
    engine::Ref<kit::FPSPlayer> playerComponents;
    engine::Ref<engine::Object> Player;

    // The board's flags and counters. "Set" and "clears" name who writes each one; a flag
    // nobody clears keeps its value until the scene is unloaded. Nothing here is kept between
    // scenes: a new campaign scene builds a new board.

    // Not read: the level in play is the profile's "CurrentLevel" (getCurrentLevel).
    int CurrentLevel = 0;
    // The mission is won and its result screen is up. Set by WaitBeforeGameOver; never
    // cleared. Read by enemies, hostages, health bars, the result camera and autoplay.
    bool isGameOver = false;
    // The player died. Set by update; never cleared.
    bool isGameFail = false;
    // A hostage died: the mission is lost. Set by HostageControll; never cleared.
    bool isHostage = false;
    // One-shot request: the briefing closed on a timed hostage level, so one hostage guard
    // starts the countdown. Set by Message_Popup; taken (see take) by the first AIController
    // guarding a hostage.
    bool StartHostageTime = false;
    // Seconds the hostage countdown has run. Counted up by AIController::StartTimer; shown by
    // UIController.
    int StartTime = 0;
    // One-shot request: the guard fires at its hostage now. Taken by the first AIController
    // that is not a sniper.
    bool FiretheHostage = false;
    // The level's weapon is silenced: shots alert nobody. Set by LevelSilencer when the scene
    // starts.
    bool isNoise = false;
    // An enemy raised the alarm. Set by AIController; never cleared; not read.
    bool isAlertSoundPlay = false;
    // Enemies hold still. Read by AIController; nothing in the campaign sets it yet.
    bool isPaused = false;
    // The briefing is open: the mission has not started, so the enemies neither move, listen
    // nor fire, and no countdown runs. Set by Message_Popup when it starts, cleared by its Exit.
    bool inBriefing = false;
    // One-shot request (on from the start): the player is in position, so one enemy marked
    // AlertAtStart is alerted. Taken by the first such AIController.
    bool isReachedBack = true;
    // A guard shot its hostage. Set by NPCAttack; never cleared; not read.
    bool isHostageFired = false;
    // Enemies hold their fire until the hostage is dealt with. Read by AIController; nothing
    // in the campaign sets it yet.
    bool isfireBeforeHostage = false;
    // The spotter's markers are shown. Set by SpotterOn (from ModifiedHealthBar); never cleared.
    bool isSpooterOn = false;
    // Health bars and markers may show. Read by ModifiedHealthBar; on for the whole mission.
    bool isGameStart = true;
    // The player runs forward on its own (after the briefing and after the win). Set by
    // Message_Popup, declareWin and RestartRunning; read by InputControl and the health bars.
    bool isStartRunning = false;
    // The win is declared (its screen follows after a delay). Set by declareWin; never cleared.
    // Read by GameWin, update and InputControl so that only the first outcome stands.
    bool isGameOverCalled = false;
    // Counting kills in this mission. Counted up by GameWin (from CharacterDamage).
    int CurrentKillCount = 0;
    // Cleared with every start of the forward run; InputControl keeps its own arrival flag.
    bool isReached = false;
    // Not read: the HUD asks GetBulletLeft and GetBulletPerClip.
    int bulletLeft = 0;
    int bulletPerclip = 0;
    // Briefing of each layout, filled by the scene builder; entry i is level i + 1.
    std::vector<StartCameraManager> startmanager;
    // Entry i is level i + 1, filled by the scene builder.
    std::vector<LevelManager> levelManager;
    // The selected level (1-based), read from the profile on awake.
    int Level = 1;

    // Reads a one-shot request and clears it, so exactly one reader acts on it.
    static bool take(bool& request) { return std::exchange(request, false); }

    static GameManager* Instance(engine::Runtime& runtime);

    void awake() override;
    void start() override;
    void hashState(engine::StateHash& hash) const override;
    void update() override;

    void SetCurrectLevel(int Index);
    // Zero-based index of the level in play.
    int getCurrentLevel() const;
    // The layout of the level in play; nullptr when the scene has none for it.
    LevelManager* currentLayout();
    const LevelManager* currentLayout() const;
    // One counting kill; declares the win once the layout's enemy count is reached.
    void GameWin();
    engine::Routine WaitBeforeGameOver();
    engine::Routine WaitBeforeGameFail();
    engine::Routine GunLoadatStart();
    void RestartRunning();
    void SpotterOn() { isSpooterOn = true; }
    int GetBulletLeft() const;
    int GetBulletPerClip() const;
    float GetPlayerHealth() const;
    // Puts back the selection this scene was started with, which a win moved on to the next
    // level, so a replay plays the level just played. Called by the result screens' Replay.
    void restoreSelection();

    const engine::Methods& methods() const override;

private:
    int selectedLevel() const;
    std::optional<std::size_t> layoutIndex() const;
    void placePlayer(const LevelManager& layout);
    void declareWin();
    MissionEnd missionEnd(bool won) const;
    void bringReinforcements(LevelManager& layout);
    void hideHud();

    // The series' level key and the value it held when the scene started.
    std::string selectionKey_;
    int selection_ = 0;
    bool fireFromKey_ = false;  // the fire hold of this frame came from the F key

    struct LevelRead {
        std::uint64_t version;  // of the profile when read
        int index;
    };
    mutable std::optional<LevelRead> levelRead_;
};

inline GameManager* GameManager::Instance(engine::Runtime& runtime) {
    return sceneInstance<GameManager>(runtime);
}

}  // namespace game
