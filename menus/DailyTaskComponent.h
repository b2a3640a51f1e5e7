#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

class GameController;

// One item of the daily-task list: a "timer" task (play for some minutes) or a "kill_target"
// task (kill some chiefs today), with its progress and the button that claims its reward.
//
// Its status lives in the profile under `statusKey`: "NotDone" until the goal is met, "Done"
// until the reward is claimed, then "Claimed". A timer task counts down while the menu shows,
// from its length less the play time "Timer" of this run; a kill task compares the day's chief
// kills when the item starts and on every "UpdateRecords".
class DailyTaskComponent : public engine::Component {
public:
    engine::Ref<engine::Text> rewardText;
    engine::AudioClipPtr clicked;
    engine::AudioClipPtr Completed;
    engine::AudioClipPtr Collected;
    engine::Ref<engine::Text> taskStatus;
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Text> TaskTitle;
    engine::SpritePtr icooGold;
    engine::SpritePtr iconCash;
    engine::Ref<engine::Image> RewardIcon;
    std::string taskType;
    bool isTime = false;
    int totalKill = 0;
    float timer = 0;
    float totalTime = 0;
    engine::Ref<GameController> GC;
    bool isKilled = false;
    std::string rewardType;
    int rewardValue = 0;
    // The profile key of this task's status, set by the list before the item's first frame.
    std::string statusKey;

    void onEnable() override;
    void start() override;
    void update() override;

    // The list's set-up of a fresh item.
    void setTimerStatus(float time);
    void setReward(const std::string& type, int value);
    void setKillStatus(int totalTarget);
    void setTaskTitle(const std::string& title);

    // Redraws a kill task from the day's kill count; broadcast after a reward was collected.
    void UpdateRecords();
    void UpdateKills();
    void ActionBtn();
    void Sound(const engine::AudioClipPtr& aud);
    void OnCompletedUI();

    const engine::Methods& methods() const override;

private:
    std::string status() const;
    void setStatus(std::string_view value);
    // A claimed task found on the item's first frame is one fewer to claim today; later
    // refreshes must not count it again.
    void refreshKills(bool firstFrame);
    void countDown();
    void showTime(float remaining);
};

}  // namespace game
