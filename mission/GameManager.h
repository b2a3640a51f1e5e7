#pragma once

#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "mission/LevelManager.h"
#include "mission/StartCameraManager.h"

namespace kit {
class CameraControl;
class FPSPlayer;
class PlayerMenu;
class PlayerWeapons;
}  // namespace kit

namespace game {

class InputControl;
class VisibleBody;

// Runs a campaign mission whose scene holds several level layouts: picks the selected layout,
// arms the player, counts kills, brings in one reinforcement wave and declares the outcome.
// It is also the campaign scene's shared board of flags that the enemies, hostages, health bars,
// touch input, briefing and HUD read and write. Sits on the object tagged "GC".
class GameManager : public engine::Component {
public:
    engine::Ref<InputControl> inputcontroller;
    engine::Ref<kit::PlayerMenu> menucontroller;
    engine::Ref<kit::PlayerWeapons> playerweapons;
    engine::Ref<kit::CameraControl> cameraconroller;
    engine::Ref<VisibleBody> visiblebody;
    engine::Ref<kit::FPSPlayer> playerComponents;
    engine::Ref<engine::Object> Player;

    int CurrentLevel = 0;
    bool isGameOver = false;
    bool isGameFail = false;
    bool isHostage = false;
    bool StartHostageTime = false;
    int StartTime = 0;
    bool FiretheHostage = false;
    bool isNoise = false;
    bool isAlertSoundPlay = false;
    bool isPaused = false;
    bool isReachedBack = true;
    bool isHostageFired = false;
    bool isfireBeforeHostage = false;
    bool isSpooterOn = false;
    bool isGameStart = true;
    bool isStartRunning = false;
    bool isGameOverCalled = false;
    int CurrentKillCount = 0;
    bool isReached = false;
    int bulletLeft = 0;
    int bulletPerclip = 0;
    std::vector<StartCameraManager> startmanager;
    // Entry i is level i + 1.
    std::vector<LevelManager> levelManager;
    int Level = 1;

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

    const engine::Methods& methods() const override;

private:
    int selectedLevel() const;
    std::optional<std::size_t> layoutIndex() const;
    void placePlayer(const LevelManager& layout);
    void declareWin();
    void writeProgress();
    void bringReinforcements(LevelManager& layout);
    void hideHud();
};

}  // namespace game
