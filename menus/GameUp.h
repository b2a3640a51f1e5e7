#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

class GameController;

// The result panel the main menu opens after a hunt: for a win the rewards and the score, the
// experience counted up on its bar, and the collect button (the rewards may be doubled once by
// a rewarded video first); for a loss the bonus and the score and the continue button. Either
// way it then refreshes tasks and achievements, clears the hand-off keys, may ask for a review
// and removes itself. Every reward is paid exactly once: the experience is credited and its
// key consumed on the first frame, the rest when the player collects.
class GameUp : public engine::Component {
public:
    engine::Ref<GameController> GameC;
    engine::Ref<engine::Text> LevelRewardCash, LevelRewardGold, BonusRewardCash;
    engine::Ref<engine::Text> XPReward;
    engine::Ref<engine::Text> XPNeededTxt;
    engine::Ref<engine::Text> ScoreTxt;
    engine::Ref<engine::Image> xpBar;
    engine::Ref<engine::Object> CollectButtton;
    engine::Ref<engine::ParticleSystem> LvLParticles;
    int xpBoost = 0;
    int targetXp = 0;
    bool isBoost = false;
    // Shown with the outcome of a doubling in its text.
    engine::Ref<engine::Object> messageBox;
    engine::Ref<engine::Text> messageBoxText;
    float timer = 0;
    int counter = 1;

    void onEnable() override;
    void start() override;
    void update() override;

    void collectReward();
    void Continue();
    // The result of the rewarded video: "completed", "failed" or "incomplete".
    void doubleReward(const std::string& msg);
    // Asks the ad service for the rewarded video that doubles the win's rewards.
    void doublerewardBtn();
    void reset();
    void updateAchAndTasks();

    const engine::Methods& methods() const override;

private:
    void showMessage(const std::string& text);
    void showWin();
    void showCollect();

    bool videoAsked_ = false;
    bool closed_ = false;
};

}  // namespace game
