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

// One item of the achievement list: a goal on one of the player's totals (cash or gold owned,
// player level, lifetime kills of a rank) with a reward claimed once.
//
// Its status lives in the profile under `statusKey` and never resets: "NotDone" until a refresh
// finds the goal met, "Done" until the reward is claimed (spending below the goal afterwards
// keeps it "Done"), then "Claimed". The item refreshes when set up, on its first frame and on
// every "UpdateRecords".
class GameAchievementComponents : public engine::Component {
public:
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> taskStatus;
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Text> TaskTitle;
    engine::Ref<GameController> GC;
    engine::SpritePtr icooGold;
    engine::SpritePtr iconCash;
    engine::Ref<engine::Image> RewardIcon;
    engine::AudioClipPtr clicked;
    engine::AudioClipPtr Completed;
    engine::AudioClipPtr Collected;
    // "ach_cash", "ach_gold", "ach_level", "chief", "ranger", "soldier" or "enemy".
    std::string kill_type;
    int totalKill = 0;
    int totalLevel = 0;
    int totalCash = 0;
    int totalGold = 0;
    bool isKilled = false;
    std::string TypeOfReward;
    int RewardValue = 0;
    // The profile key of this achievement's status, set by the list before setReward.
    std::string statusKey;

    void onEnable() override;
    void start() override;

    void UpdateRecords();
    // Shows the reward and runs the first refresh.
    void setReward(const std::string& type, int value);
    void setTaskTitle(const std::string& title);
    void ActionBtn();
    void Sound(const engine::AudioClipPtr& aud);

    const engine::Methods& methods() const override;

private:
    void refresh();
    // Cash, gold or level: the goal and the measured total, and the kind's log suffix.
    void refreshTotal(int goal, int total, std::string_view suffix);
    void refreshKills(int total);
    void showReached(int goal);
    std::string status() const;
    void setStatus(std::string_view value);
};

}  // namespace game
