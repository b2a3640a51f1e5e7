/*
 * Tests the free-cash window: a timed reward with a 1800-second wait, video rewards, and panels
 * whose titles are typed out. The FreeCash fixture installs a window template in the menu
 * controller, opens the window through its button and closes it through its main panel. The wait
 * is kept as the seconds left plus the time of saving, and a reopened window works out what
 * remains from the two. Tests therefore move time in two ways: run steps frames with the window
 * open, while advancing the clock passes time without frames.
 */
#include <gtest/gtest.h>
#include <cmath>

#include <string>

#include "ads/AdsScripts.h"
#include "menus/FreeCashPanel.h"
#include "profile/ProfileKeys.h"
#include "support/MenuFixture.h"

namespace game {
namespace {

// Object names of the window's panels. They are also the names passed to OpenPanel and ClosePanel
// and used in the lookup paths, so they must match in all these places.
constexpr const char* kPanels[] = {"MainPanel", "TimerRewardPanel_timer_running",
                                   "TimerRewardPanel_No_Timer", "VideoCashPanel", "BountixPanel"};

// Describes how to build the window rather than building it: the function runs on the root of a
// new instance and captures nothing, so the template can be used for more than one opening.
engine::Template freeCashWindow() {
    return {"FreeCash", [](engine::Object& root) {
                engine::Runtime& runtime = root.runtime();
                auto& window = root.addComponent<FreeCashPanel>();
                window.FreeCashTimeTxt =
                    runtime.createObject("Timer", &root).addComponent<engine::Text>();
                for (const char* name : kPanels) {
                    engine::Object& panel = runtime.createObject(name, &root);
                    // Panels start hidden, so one that is found active later was opened by the
                    // window itself.
                    panel.setActive(false);
                    auto& title =
                        runtime.createObject("Title", &panel).addComponent<engine::Text>();
                    window.Panels.push_back({&panel, &title, 0.01f});
                }
            }};
}

// The menu fixture with the free-cash window as the controller's template.
class FreeCash : public testing::MenuFixture {
public:
    // The template must be in place before the button is pressed. Starting from 1000 cash makes a
    // single 100 reward read as 1100 in the tests below.
    FreeCash() {
        gc().FreeCash = freeCashWindow();
        prefs().setInt("total_cash", 1000);
        step();
    }

    // Steps once after the button so the window has been through a frame, then looks it up. The
    // reference must not be used after close, because each opening brings a new window.
    FreeCashPanel& open() {
        gc().freeCashButton();
        step();
        return *runtime.findObjectOfType<FreeCashPanel>();
    }
    // Closing MainPanel closes the whole window; the step lets the removal take effect.
    void close() {
        window().ClosePanel("MainPanel");
        step();
    }
    // Dereferences the lookup without a check, so a window must be open.
    FreeCashPanel& window() const { return *runtime.findObjectOfType<FreeCashPanel>(); }
    // Real seconds with the window open.
    void run(double seconds) { step(static_cast<int>(std::lround(seconds / kFrame))); }
    std::string timerText() const { return window().FreeCashTimeTxt->text(); }
    std::string title(const char* panel) const {
        return runtime.find(std::string("Canvas/FreeCash/") + panel + "/Title")
            ->getComponent<engine::Text>()
            ->text();
    }
    // Cash with the counter's change committed.
    int cash() {
        // The menu's cash counter stores its change over later frames, so reading the preference
        // at once could still give the old balance.
        step(60);
        return prefs().getInt("total_cash");
    }
};

TEST(FreeCash, TheFirstOpeningCanCollectAtOnceAndStartsTheWait) {
    FreeCash menu;
    FreeCashPanel& window = menu.open();
    EXPECT_TRUE(window.canCollectReward);
    EXPECT_EQ(menu.timerText(), "Collect!\n100 Cash");
    // With no earlier wait stored, the reward is ready at once, yet the full 1800 seconds and a
    // time are already saved.
    EXPECT_FLOAT_EQ(menu.prefs().getFloat(keys::RewardTimer), 1800);
    EXPECT_TRUE(menu.prefs().hasKey(keys::LastGameTime));

    menu.runtime.clock().advance(3600);  // written at the collection, not an hour before
    window.CollectTimerReward();
    EXPECT_EQ(*engine::DateTime::fromStoredText(menu.prefs().getString(keys::LastGameTime)),
              menu.runtime.clock().now());
    EXPECT_EQ(menu.cash(), 1100);
    EXPECT_FALSE(window.canCollectReward);
    menu.run(0.2);
    EXPECT_TRUE(menu.title("TimerRewardPanel_No_Timer")
                    .starts_with("Congratulations!\n You have earned 100 Cash"));
}

TEST(FreeCash, TheWaitCountsOnWhileTheWindowIsClosed) {
    struct Case {
        const char* name;
        double openAfterCollect;  // seconds with the window open after collecting
        double closedFor;         // seconds until it opens again
        bool collectable;
        double left;
    };
    // What is left is 1800 minus the time open and the time closed: 1800 - 100 - 600 = 1100, and
    // 1800 - 0 - 1799 = 1. The middle case passes 8700 seconds, more than the wait, so it stops at
    // 0 and can be collected.
    for (const Case& c : {Case{"TenMinutesLater", 100, 600, false, 1100},
                          Case{"TwoHoursLater", 1500, 7200, true, 0},
                          Case{"JustBeforeTheEnd", 0, 1799, false, 1}}) {
        // A new fixture for each case keeps one case's saved wait and cash out of the next.
        FreeCash menu;
        menu.open().CollectTimerReward();
        menu.run(c.openAfterCollect);
        menu.close();
        menu.runtime.clock().advance(c.closedFor);
        FreeCashPanel& window = menu.open();
        EXPECT_EQ(window.canCollectReward, c.collectable) << c.name;
        EXPECT_NEAR(window.rewardTime, c.left, 0.2) << c.name;
    }
    // 1100 seconds are 18 minutes and 20 seconds. Fractions are cut off, not rounded, so 59.5
    // still shows 59 seconds.
    EXPECT_EQ(FreeCashPanel::countdownText(1100), "00h 18m 20s");
    EXPECT_EQ(FreeCashPanel::countdownText(59.5f), "00h 00m 59s");
    EXPECT_EQ(FreeCashPanel::countdownText(3661), "01h 01m 01s");
}

TEST(FreeCash, AnApplicationEndWithTheWindowOpenDoesNotBringTheRewardBackEarly) {
    FreeCash menu;
    // A stored wait of 0 saved two hours ago makes the reward ready. If the collection did not
    // save a new wait, these old values would still be there after the end and would offer the
    // reward again.
    menu.prefs().setFloat(keys::RewardTimer, 0);
    menu.prefs().setString(
        keys::LastGameTime,
        (menu.runtime.clock().now() - engine::TimeSpan::fromSeconds(7200)).toStoredText());
    menu.open().CollectTimerReward();
    menu.run(60);
    menu.runtime.destroy(menu.window().object());  // the application ends; no close, no save
    menu.step();
    menu.runtime.clock().advance(600);
    FreeCashPanel& window = menu.open();
    EXPECT_FALSE(window.canCollectReward);
    EXPECT_NEAR(window.rewardTime, 1800 - 60 - 600, 0.2);
}

TEST(FreeCash, PauseAndQuitSaveTheWait) {
    FreeCash menu;
    menu.open().CollectTimerReward();
    menu.run(50);
    // A pause must store both halves of the wait together: 1800 - 50 = 1750 seconds left, and the
    // present clock as the time they were measured.
    menu.runtime.pauseApplication(true);
    EXPECT_NEAR(menu.prefs().getFloat(keys::RewardTimer), 1750, 0.2);
    EXPECT_EQ(*engine::DateTime::fromStoredText(menu.prefs().getString(keys::LastGameTime)),
              menu.runtime.clock().now());
}

TEST(FreeCash, AClockSetBackNeitherLengthensNorShortensTheWait) {
    FreeCash menu;
    menu.open().CollectTimerReward();
    menu.close();
    // A day back makes the elapsed time negative. It must count as no time at all, so the wait
    // stays at 1800 instead of growing by 86400.
    menu.runtime.clock().set(menu.runtime.clock().now() - engine::TimeSpan::fromSeconds(86400));
    FreeCashPanel& window = menu.open();
    EXPECT_FALSE(window.canCollectReward);
    EXPECT_NEAR(window.rewardTime, 1800, 0.2);
    window.CollectTimerReward();
    EXPECT_EQ(menu.cash(), 1100);  // the first collection only
    menu.close();
    menu.runtime.clock().advance(1800);
    EXPECT_TRUE(menu.open().canCollectReward);
}

TEST(FreeCash, TheTimerButtonWhileWaitingShowsTheCountdownInItsTitle) {
    FreeCash menu;
    FreeCashPanel& window = menu.open();
    window.CollectTimerReward();
    menu.run(1);
    // Taken just before the press, because the title must show the countdown of that moment even
    // after three more seconds. The prefix leaves out the last digit of the seconds, which depends
    // on the exact frame.
    const std::string countdown = menu.timerText();
    EXPECT_TRUE(countdown.starts_with("Collect In:\n00h 29m 5")) << countdown;
    window.CollectTimerReward();
    menu.run(3);
    EXPECT_EQ(menu.title("TimerRewardPanel_timer_running"),
              "Earn 100 Cash FREE! \n" + countdown +
                  "\n \n Watch Video or Complete offer to earn more Cash");
    EXPECT_TRUE(menu.runtime.find("Canvas/FreeCash/MainPanel"));
    // The panel exists from the start, so finding nothing means that it is inactive: the lookup
    // passes over hidden objects.
    EXPECT_FALSE(menu.runtime.find("Canvas/FreeCash/TimerRewardPanel_No_Timer"));
}

TEST(FreeCash, ReopeningAPanelTypesItsTitleOnce) {
    FreeCash menu;
    FreeCashPanel& window = menu.open();
    window.OpenPanel("VideoCashPanel");
    menu.run(0.05);
    // Comes while the title is still being typed. Two typings running at once would repeat or mix
    // letters, so the exact text shows that only one is at work.
    window.OpenPanel("VideoCashPanel");
    menu.run(1);
    EXPECT_EQ(menu.title("VideoCashPanel"), "Watch video to earn \n100 Cash");
    window.ClosePanel("MainPanel");
    menu.step();
    EXPECT_FALSE(menu.runtime.find("Canvas/FreeCash"));
}

TEST(FreeCash, AWatchedVideoPaysTheVideoRewardAndASkippedOneNothing) {
    for (VideoResult outcome : {VideoResult::Finished, VideoResult::Skipped}) {
        FreeCash menu;
        AdSettings settings;
        settings.loaded = true;
        settings.mode = AdMode::Test;
        settings.loadSeconds = 0.1;
        settings.videoSeconds = 1;
        settings.videoOutcome = outcome;
        // The advert settings are stored before AdsScripts is added, so the component starts with
        // them. The 0.5-second run then covers the 0.1-second load, and the 1.5-second run covers
        // the one-second video.
        menu.runtime.state<AdSettings>() = settings;
        menu.runtime.createObject("Ads").addComponent<AdsScripts>();
        FreeCashPanel& window = menu.open();
        menu.run(0.5);
        window.OpenPanel("VideoCashPanel");
        window.VideoRewards();
        menu.run(1.5);
        EXPECT_EQ(menu.cash(), outcome == VideoResult::Finished ? 1100 : 1000);
        EXPECT_EQ(menu.title("VideoCashPanel"), outcome == VideoResult::Finished
                                                    ? "You have earned \n100 Cash"
                                                    : "Watch the whole video to earn \n100 Cash");
    }
}

}  // namespace
}  // namespace game
