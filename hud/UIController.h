#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mission/CampaignParts.h"

namespace game {

class GameManager;
struct LevelManager;

// The campaign HUD and result screens: bullets, health, kills, experience and the countdown
// during play; a fly-in camera, the win panel (which pays the mission's rewards), the fail and
// pause panels; and the scene change behind a loading bar. It also counts wins in "AdCounter"
// to show a full-screen ad after every second win.
class UIController : public CampaignScreens {
public:
    engine::Ref<engine::Camera> MainCamera;
    // Flies from CamStartPoint to the level's briefing follow object once the win panel is up.
    engine::Ref<engine::Camera> GameOverCamera;
    engine::Ref<engine::Object> CamStartPoint;
    // Fill: the player's hit points over MaxHealth.
    engine::Ref<engine::Image> HealthBar;
    engine::Ref<engine::Text> KillCount;
    engine::Ref<engine::Text> LevelNum;
    engine::Ref<engine::Text> XP;
    engine::Ref<engine::Text> BulletCount;
    engine::Ref<engine::Text> Timer;
    // The player's hit points 1 s after the scene started; 0 before.
    float MaxHealth = 0;
    // The HUD, hidden when a mission ends.
    engine::Ref<engine::Object> Gameplay;
    engine::Ref<engine::Object> GameComplete;
    // Win panel: enemy count, kills, experience reward, cash reward.
    engine::Ref<engine::Text> Target;
    engine::Ref<engine::Text> Headshot;
    engine::Ref<engine::Text> Rewards;
    engine::Ref<engine::Text> Score;
    engine::Ref<engine::Object> GameFail;
    // Fail panel: why the mission was lost, enemy count, kills, the mission score
    // ("PlayerGameScore") and the tip.
    engine::Ref<engine::Text> FailReason;
    engine::Ref<engine::Text> FailTarget;
    engine::Ref<engine::Text> FailHeadshot;
    engine::Ref<engine::Text> FailRewards;
    engine::Ref<engine::Text> FailTip;
    engine::Ref<engine::Object> GamePause;
    // Pause panel: the level's briefing message and hint.
    engine::Ref<engine::Text> PauseObjective;
    engine::Ref<engine::Text> PauseHint;
    engine::Ref<engine::Object> LoadingScreen;
    engine::Ref<engine::Image> LoadingBar;
    // The scene load started by a result or pause button; empty before.
    std::shared_ptr<const engine::SceneLoad> progress;
    // Fly-in speed, metres per second.
    float CamSpeed = 15;

    static UIController* Instance(engine::Runtime& runtime);

    void start() override;
    void update() override;
    // A window that loses the focus pauses the mission in play (HUD shown); the player resumes
    // from the pause panel.
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    // Pays the mission's rewards and shows the win panel; called 2 s after the win.
    void GameWinUI() override;
    // Shows the fail panel; called 1 s after the player's death and when a hostage dies.
    void GameFailUI() override;
    void hideGameplay() override {
        if (Gameplay) Gameplay->setActive(false);
    }
    // The HUD's pause button: stops time and shows the level's objective.
    void GamePauseUI();
    void Resume();
    // Restart and MainMenu leave for the main menu, RePlay reloads this scene.
    void Restart();
    void MainMenu();
    void RePlay();

    const engine::Methods& methods() const override;

private:
    engine::Routine startHud();
    GameManager* manager() const;
    const LevelManager* level() const;
    void showKills() const;
    void showHealth() const;
    void showLoadProgress() const;
    void flyInCamera() const;
    void showTimer() const;
    void fillResultLabels(const engine::Ref<engine::Text>& target,
                          const engine::Ref<engine::Text>& kills) const;
    std::string failReason() const;
    void payRewards() const;
    void paceWinAds() const;
    void leaveFor(const std::string& scene);
    void playClick() const;
    void showAd() const;
};

}  // namespace game
