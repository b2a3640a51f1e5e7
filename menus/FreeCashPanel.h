#pragma once

#include <string>
#include <vector>

#include "ads/Ads.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Text.h"

namespace game {

// The free-cash window of the main menu: a reward every TimeInSecondsToRewardAfter seconds of
// real time, counted across menu visits and restarts through "RewardTimer" (seconds left) and
// "LastGameTime" (when they were saved), plus panels that offer a rewarded video or offers.
//
// Both keys are written together: at each collection, when the window closes and when the
// application pauses or quits, so the wait never comes back shorter. A wall clock moved back
// does not lengthen the wait: the time since the save counts as none, the wait as saved. A clock
// moved forward cannot be told from time that passed and shortens the wait.
class FreeCashPanel : public engine::Component {
public:
    enum class rewards { Cash = 0, Gold = 1 };

    struct PanelSystem {
        engine::Ref<engine::Object> panel;  // its object name identifies it
        engine::Ref<engine::Text> TitleMsg;
        float msgSpeed = 0.2f;  // seconds per typed character

        void Enable() const;
        void Disable() const;
        // Empties the title, then types `message` one character per msgSpeed seconds.
        engine::Routine typeMessage(std::string message) const;
    };

    engine::Ref<engine::Animator> anim;
    rewards RewardType = rewards::Cash;
    engine::Ref<engine::Text> FreeCashTimeTxt;
    float TimeInSecondsToRewardAfter = 1800;
    int TimerReward = 100;
    int videoReward = 100;
    float rewardTime = 0;
    engine::DateTime currentDate;
    engine::TimeSpan Difference;
    bool canCollectReward = false;
    std::vector<PanelSystem> Panels;
    std::string tempMsg;

    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    void CollectTimerReward();
    void OpenPanel(const std::string& name);
    void ClosePanel(const std::string& name);
    // Types the title into the panel; a title still being typed there is stopped first.
    void setTitleMessage(const PanelSystem& CurrentPanel, const std::string& TitleMessage);
    // Shows a rewarded video and pays videoReward when it was watched to its end.
    void VideoRewards();
    void BountixRewards();

    // "{0:D2}h {1:D2}m {2:D2}s" of a number of seconds, each part truncated.
    static std::string countdownText(float seconds);
    std::string rewardName() const;

    const engine::Methods& methods() const override;

private:
    void restoreCountdown();
    void videoEnded(VideoResult result);
    void showCollectable();
    void saveCountdown();
    void pay(int amount);
    void logState();
    std::string titleFor(const std::string& name) const;
};

}  // namespace game
