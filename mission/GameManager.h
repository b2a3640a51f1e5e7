#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "mission/CampaignBoard.h"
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
// It carries the scene's references, the one-shot requests and the shared board of flags
// (CampaignBoard) that the enemies, hostages, health bars, touch input, briefing and HUD read
// and write. Sits on the object tagged "GC".
class GameManager : public engine::Component, public CampaignBoard {
public:
    engine::Ref<CampaignControls> inputcontroller;
    engine::Ref<kit::PlayerMenu> menucontroller;
    engine::Ref<kit::PlayerWeapons> playerweapons;
    engine::Ref<kit::CameraControl> cameraconroller;
    engine::Ref<VisibleBody> visiblebody;
    engine::Ref<kit::FPSPlayer> playerComponents;
    engine::Ref<engine::Object> Player;

    // One-shot requests, each read and cleared through take so that exactly one reader acts
    // on it.
    // The briefing closed on a timed hostage level, so one hostage guard starts the countdown.
    // Set by Message_Popup; taken by the first AIController guarding a hostage.
    bool StartHostageTime = false;
    // The guard fires at its hostage now. Taken by the first AIController that is not a
    // sniper.
    bool FiretheHostage = false;
    // On from the start: the player is in position, so one enemy marked AlertAtStart is
    // alerted. Taken by the first such AIController.
    bool isReachedBack = true;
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
    bool countDown();
    void loseMission();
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
