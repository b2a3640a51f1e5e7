/*
 * Offers a timed currency reward and runs the panels and titles around it. The wait is held in
 * canCollectReward and rewardTime: restoreCountdown sets them from the profile at start, update
 * counts down, and CollectTimerReward pays and starts the wait again. A running wait is saved on
 * pause, quit and close, because the profile outlives the window and these fields do not. Panels
 * are found by object name, and each title is typed by a routine that belongs to its panel.
 */
#include "menus/FreeCashPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/Ads.h"
#include "engine/core/Runtime.h"
#include "menus/GameController.h"
#include "profile/ProfileKeys.h"

namespace game {

namespace {

constexpr const char* kMainPanel = "MainPanel";
constexpr const char* kTypingPrefix = "type:";

std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

void FreeCashPanel::PanelSystem::Enable() const {
    if (panel) panel->setActive(true);
}

void FreeCashPanel::PanelSystem::Disable() const {
    if (panel) panel->setActive(false);
}

// The message is taken by value because the routine outlives the call, and label and speed are
// copied before the first wait so that later steps do not read this PanelSystem. At 0.2 seconds a
// character, "Free Cash" takes 1.8 seconds.
engine::Routine FreeCashPanel::PanelSystem::typeMessage(std::string message) const {
    const engine::Ref<engine::Text> label = TitleMsg;
    const float speed = msgSpeed;
    if (label) label->setText("");
    for (char character : message) {
        co_await engine::seconds(speed);
        if (label) label->setText(label->text() + character);
    }
}

std::string FreeCashPanel::countdownText(float seconds) {
    const engine::TimeSpan left = engine::TimeSpan::fromSeconds(seconds);
    return twoDigits(left.hours()) + "h " + twoDigits(left.minutes()) + "m " +
           twoDigits(left.seconds()) + "s";
}

std::string FreeCashPanel::rewardName() const {
    return RewardType == rewards::Gold ? "Gold" : "Cash";
}

void FreeCashPanel::start() {
    anim = object().getComponentInChildren<engine::Animator>(true);
    restoreCountdown();
    auto& prefs = runtime().preferences();
    if (!prefs.hasKey(keys::LastGameTime)) {
        prefs.setString(keys::LastGameTime, runtime().clock().now().toStoredText());
    }
    logState();
    OpenPanel(kMainPanel);
}

// Works out the wait left from the saved one: 1200 seconds saved and 300 passed since then leave
// 900. It returns early while a wait is left; otherwise, and on a profile with no saved wait, the
// reward can be collected at once.
void FreeCashPanel::restoreCountdown() {
    auto& prefs = runtime().preferences();
    const bool known = prefs.hasKey(keys::RewardTimer);
    if (known) {
        currentDate = runtime().clock().now();
        const auto saved = engine::DateTime::fromStoredText(prefs.getString(keys::LastGameTime));
        // A saved moment that cannot be read counts as no time passed, so the wait stays as saved.
        Difference = saved ? currentDate - *saved : engine::TimeSpan();
        const double passed = std::max(0.0, Difference.totalSeconds());
        const double left = prefs.getFloat(keys::RewardTimer) - passed;
        // The wait is held between zero and one full period: 5000 seconds left would become 1800
        // with the default. A value that is not finite becomes 0, which makes the reward
        // collectable.
        rewardTime = std::isfinite(left)
                         ? static_cast<float>(std::clamp(
                               left, 0.0, static_cast<double>(TimeInSecondsToRewardAfter)))
                         : 0.0f;
        // A clock that went back: the wait goes on from now, no longer than it was.
        if (Difference.ticks() < 0 && rewardTime > 0) saveCountdown();
        if (rewardTime > 0) {
            canCollectReward = false;
            return;
        }
    }
    if (!known) prefs.setFloat(keys::RewardTimer, TimeInSecondsToRewardAfter);
    showCollectable();
}

void FreeCashPanel::showCollectable() {
    canCollectReward = true;
    rewardTime = 0;
    if (FreeCashTimeTxt) {
        FreeCashTimeTxt->setText("Collect!\n" + std::to_string(TimerReward) + " " + rewardName());
    }
}

void FreeCashPanel::logState() {
    auto& prefs = runtime().preferences();
    auto& log = runtime().log();
    const std::string rule(64, '=');
    log.info(rule);
    log.info("reward time : " + std::to_string(rewardTime));
    log.info("Last game time : " + prefs.getString(keys::LastGameTime));
    log.info("Difference : " + std::to_string(Difference.totalSeconds()));
    log.info("Reward Time Pref : " + std::to_string(prefs.getFloat(keys::RewardTimer)));
    log.info(rule);
}

void FreeCashPanel::update() {
    if (canCollectReward) return;
    if (rewardTime > 0) {
        // Unscaled time keeps the wait running in real time even when game time is slowed or
        // stopped. After the step that reaches zero, the next update makes the reward collectable.
        rewardTime -= runtime().time().unscaledDeltaTime;
        if (FreeCashTimeTxt) FreeCashTimeTxt->setText("Collect In:\n" + countdownText(rewardTime));
        return;
    }
    showCollectable();
}

void FreeCashPanel::saveCountdown() {
    auto& prefs = runtime().preferences();
    prefs.setString(keys::LastGameTime, runtime().clock().now().toStoredText());
    prefs.setFloat(keys::RewardTimer, rewardTime);
}

void FreeCashPanel::onApplicationPause(bool paused) {
    if (paused && !canCollectReward) saveCountdown();
}

void FreeCashPanel::onApplicationQuit() {
    if (!canCollectReward) saveCountdown();
}

void FreeCashPanel::CollectTimerReward() {
    if (!canCollectReward) {
        OpenPanel("TimerRewardPanel_timer_running");
        return;
    }
    const engine::PreferenceTransaction collect(runtime().preferences());
    pay(TimerReward);
    canCollectReward = false;
    // The full period has to be set before saveCountdown, which stores rewardTime as it stands.
    rewardTime = TimeInSecondsToRewardAfter;
    saveCountdown();
    OpenPanel("TimerRewardPanel_No_Timer");
}

void FreeCashPanel::pay(int amount) {
    auto* menu = runtime().findObjectOfType<GameController>();
    if (!menu) {
        runtime().log().warning("FreeCashPanel: no main-menu controller to pay " +
                                std::to_string(amount) + " " + rewardName());
        return;
    }
    if (RewardType == rewards::Gold) {
        menu->UpdateGold(amount);
    } else {
        menu->UpdateCash(amount);
    }
}

std::string FreeCashPanel::titleFor(const std::string& name) const {
    const std::string reward = std::to_string(TimerReward) + " " + rewardName();
    if (name == "BountixPanel") return "Complete offers to earn \n Free Cash";
    if (name == "VideoCashPanel") {
        return "Watch video to earn \n" + std::to_string(videoReward) + " " + rewardName();
    }
    if (name == "TimerRewardPanel_timer_running") {
        // The countdown is copied as it reads at this moment; the typed title does not tick on.
        const std::string countdown = FreeCashTimeTxt ? FreeCashTimeTxt->text() : std::string();
        return "Earn " + reward + " FREE! \n" + countdown +
               "\n \n Watch Video or Complete offer to earn more Cash";
    }
    if (name == "TimerRewardPanel_No_Timer") {
        // The waiting time here is fixed text that fits the default of 1800 seconds, so it has to
        // change together with TimeInSecondsToRewardAfter.
        return "Congratulations!\n You have earned " + reward + "\nCome back in: \n 30m 00s";
    }
    if (name == kMainPanel) return "Free Cash";
    // OpenPanel clears tempMsg before it asks, so a panel without a title of its own gets an empty
    // one.
    return tempMsg;
}

// The main panel stays on while others open: "VideoCashPanel" turns off every other panel but
// "MainPanel", while "MainPanel" turns off all the rest. A name that matches no panel still closes
// the others.
void FreeCashPanel::OpenPanel(const std::string& name) {
    tempMsg.clear();
    for (const PanelSystem& entry : Panels) {
        if (!entry.panel) continue;
        const std::string& panelName = entry.panel->name();
        if (panelName == name) {
            entry.Enable();
            tempMsg = titleFor(name);
            setTitleMessage(entry, tempMsg);
        } else if (panelName != kMainPanel) {
            entry.Disable();
        }
    }
}

// Each panel has its own routine name, such as "type:VideoCashPanel". Stopping that routine first
// keeps two titles from mixing their letters in one label, while other panels go on typing.
void FreeCashPanel::setTitleMessage(const PanelSystem& CurrentPanel,
                                    const std::string& TitleMessage) {
    const std::string routine =
        kTypingPrefix + (CurrentPanel.panel ? CurrentPanel.panel->name() : std::string());
    stopRoutines(routine);
    startRoutine(routine, CurrentPanel.typeMessage(TitleMessage));
}

// Destroying the window waits until the loop is over, since the loop walks this component's own
// Panels. Closing a panel other than the main one turns it off and stops all typing, but keeps the
// window.
void FreeCashPanel::ClosePanel(const std::string& name) {
    bool closesWindow = false;
    for (const PanelSystem& entry : Panels) {
        if (!entry.panel || entry.panel->name() != name) continue;
        entry.Disable();
        stopAllRoutines();
        closesWindow = closesWindow || name == kMainPanel;
    }
    if (!closesWindow) return;
    if (anim) anim->setTrigger("In");
    // The current rest of the wait exists only in this component, so it is saved before the object
    // is destroyed.
    if (!canCollectReward) saveCountdown();
    runtime().destroy(object());
}

// The window may be closed before the result comes, so the callback holds a Ref and tests it
// before use.
void FreeCashPanel::VideoRewards() {
    runtime().state<Ads>().showRewardedVideo(
        [self = engine::Ref<FreeCashPanel>(this)](VideoResult result) {
            if (self) self->videoEnded(result);
        });
}

// The video panel says how it went, so a press that brought nothing is not a mystery.
void FreeCashPanel::videoEnded(VideoResult result) {
    // Only a finished video pays, and the timed wait is left untouched.
    if (result == VideoResult::Finished) pay(videoReward);
    const std::string reward = std::to_string(videoReward) + " " + rewardName();
    const std::string title = result == VideoResult::Finished ? "You have earned \n" + reward
                              : result == VideoResult::Skipped
                                  ? "Watch the whole video to earn \n" + reward
                                  : "No video right now. \n Try again later";
    for (const PanelSystem& entry : Panels) {
        if (entry.panel && entry.panel->name() == "VideoCashPanel") setTitleMessage(entry, title);
    }
}

void FreeCashPanel::BountixRewards() {}

const engine::Methods& FreeCashPanel::methods() const {
    static const engine::Methods table{
        engine::method("CollectTimerReward", &FreeCashPanel::CollectTimerReward),
        engine::method("OpenPanel", &FreeCashPanel::OpenPanel),
        engine::method("ClosePanel", &FreeCashPanel::ClosePanel),
        engine::method("VideoRewards", &FreeCashPanel::VideoRewards),
        engine::method("BountixRewards", &FreeCashPanel::BountixRewards),
    };
    return table;
}

}  // namespace game
