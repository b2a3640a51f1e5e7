#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "mission/MissionProgress.h"

namespace engine {
class AudioSource;
class Image;
class Object;
class Runtime;
class Text;
}  // namespace engine

namespace game {

// The controller of a timed hunting mission in "GamePlay": switches on the selected level,
// counts the mission time down, counts the main-target reports of the animals, keeps the score,
// handles the pause button and the one-time sensitivity hint, and ends the mission won or lost.
// The outcome goes to the main menu through "GameStatus". One per hunting scene.
class GamePlayController : public engine::Component {
public:
    int size = 0;
    engine::AudioClipPtr click;
    engine::Template pauseMenu;
    int chiefs = 0;
    int rangers = 0;
    int commandors = 0;
    int soldiers = 0;
    float time = 0;  // seconds left
    engine::Ref<engine::AudioSource> Musics;
    engine::Template PopObj;  // the hint pop-up, its texts filled in
    // Entry n - 1 holds level n.
    std::vector<engine::Ref<engine::Object>> Levels;
    bool isGameStarted = false;
    engine::Ref<engine::Text> GameTimerTxt;
    int total_target = 0;
    engine::Template LoadingObj;
    engine::Ref<engine::Object> ControllerObj;
    engine::Ref<engine::Text> hitText;
    engine::Ref<engine::Text> targetText;
    engine::Ref<engine::Text> scoreTxt;
    engine::Ref<engine::Image> blacky;
    std::string action;  // "replay", "main", "gameover" or "gameup"
    int targetKilled = 0;
    // Set once the mission is lost, so no later kill report wins it.
    bool isTimeUp = false;
    int targetKilledShotgun = 0;
    int myScore = 0;
    int myBonus = 0;
    engine::Ref<engine::Object> CanvasObj;
    bool isPause = false;

    // Class-level: true from a mission's end until the reward screen clears it.
    static bool& isOver(engine::Runtime& runtime);
    static GamePlayController* find(engine::Runtime& runtime);

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    void EnableLevel();
    // The player's health ran out.
    void PlayerDead();
    // Ends the mission lost (time-out, death, a charging animal). Only the first outcome of a
    // mission stands: later requests to end it, won or lost, are ignored.
    void MissionLost();
    engine::Routine OnGameOver();
    engine::Routine OnGameUp();
    void getTarget(int count);
    void getTargetKilledShotgun(int kills);
    void getCountForAnimal() {}
    void getHitPoint(const std::string& name);
    void addScoreBonus(int score, int bonus);
    void showLoadingBar(const std::string& gameStatus);
    void pauseButtonsAction(const std::string& type);
    // Pausing stops the world (time scale 0); resuming sets it going again.
    void setPauseStatus(bool status);
    bool getPauseStatus() const { return isPause; }
    void Hud(const std::string& name);

    // What the target counter says: "2 deer remaining"; a series where every kill counts (the
    // shotgun's, `anyAnimal`) says "3 animals remaining". `target` is the rank "GPTarget" names.
    static std::string targetsLeftText(std::string_view target, int left, bool anyAnimal);

    const engine::Methods& methods() const override;

private:
    engine::Routine delayed();
    void showHint();
    void showTargets(int killed, bool anyAnimal);
    void countTargets(int& counter, int count, bool anyAnimal);
    MissionEnd missionEnd(bool won) const;
    void playClick();
    void addPlayTime();
    void loadThroughOverlay(const std::string& scene);

    bool ended_ = false;
};

}  // namespace game
