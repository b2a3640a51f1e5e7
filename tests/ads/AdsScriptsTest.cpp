/*
 * Tests the ads component and its settings without a real ad service, by stepping a runtime and
 * checking callbacks, AdScreen objects and log lines. AdsScene stores the settings and loads a
 * scene with the component; a test then lets time run so that ads load, asks for a show through
 * placements() and runs on until it ends. The run lengths are tied to the durations in
 * quickSettings, so the two have to change together. The last test needs no runtime and reads
 * settings straight from text.
 */
#include <gtest/gtest.h>
#include <utility>

#include <optional>
#include <string>
#include <vector>

#include "ads/AdScreen.h"
#include "ads/AdsScripts.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

// Loads take 0.5 s, so the usual run(1) before a show is enough for the first answers to arrive.
AdSettings quickSettings() {
    AdSettings settings;
    settings.loaded = true;  // no settings file in these tests
    settings.mode = AdMode::Test;
    settings.loadSeconds = 0.5;
    settings.retrySeconds = 2;
    settings.interstitialSeconds = 1;
    settings.videoSeconds = 2;
    return settings;
}

// A runtime whose scenes "First" and "Second" each carry an ads component.
class AdsScene {
public:
    explicit AdsScene(AdSettings settings = quickSettings()) {
        // The settings go in before the scene loads, so that they are in place when the component
        // is created.
        runtime.state<AdSettings>() = std::move(settings);
        for (const char* name : {"First", "Second"}) {
            runtime.scenes().add(
                name, [](engine::Runtime& r) { r.createObject("Ads").addComponent<AdsScripts>(); });
        }
        // Index 0 is "First", the scene added first.
        runtime.loadSceneNow(0);
    }

    void run(double seconds) {
        // Takes as many whole frames as it needs to reach `seconds`, and none for 0, which lets a
        // test look at what happens within the call itself.
        for (double t = 0; t < seconds; t += kFrame) runtime.step(kFrame);
    }
    AdsScripts& ads() { return *AdsScripts::Instance(runtime); }
    const Ads& placements() { return runtime.state<Ads>(); }
    bool screenShown() { return runtime.findObjectOfType<AdScreen>() != nullptr; }
    // Counts matching lines, not matches: a line with the fragment twice counts once.
    int logged(std::string_view fragment) {
        int count = 0;
        for (const auto& line : runtime.log().lines())
            count += line.text.find(fragment) != std::string::npos;
        return count;
    }
    // Shows the rewarded video and runs `seconds`; the result, if one came.
    std::optional<VideoResult> watch(double seconds) {
        // Stays empty when no result came, which is different from a Failed result. The callback
        // writes to this local, so `seconds` has to cover the whole show.
        std::optional<VideoResult> heard;
        placements().showRewardedVideo([&heard](VideoResult result) { heard = result; });
        run(seconds);
        return heard;
    }

    engine::Runtime runtime;
};

// `outcome` is how the settings say a shown video ends, `expected` what the caller hears. They
// differ when no video could be loaded: the set outcome is Finished, yet the caller hears Failed.
struct VideoCase {
    const char* name;
    double fillRate;
    bool loadFails;
    VideoResult outcome;
    VideoResult expected;
    bool rewardedEvent;
};

class RewardedVideoCases : public ::testing::TestWithParam<VideoCase> {};

TEST_P(RewardedVideoCases, OnlyAFinishedVideoRaisesTheRewardedEvent) {
    const VideoCase& c = GetParam();
    AdSettings settings = quickSettings();
    settings.fillRate = c.fillRate;
    settings.loadFails = c.loadFails;
    settings.videoOutcome = c.outcome;
    AdsScene scene(settings);
    scene.run(1);

    // Three seconds outlast the two of the video, so a result is due in each case.
    EXPECT_EQ(scene.watch(3), c.expected);
    EXPECT_EQ(scene.logged("HandleRewardBasedVideoRewarded event received for 1 reward"),
              c.rewardedEvent ? 1 : 0);
    // Holds for the failing cases too: no result may leave an ad screen behind.
    EXPECT_FALSE(scene.screenShown());
}

// The first three rows load a video and vary how it ends; the last two keep it from loading, once
// for lack of an ad and once by an error. The names become part of the test names, where
// GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ads, RewardedVideoCases,
    ::testing::Values(
        VideoCase{"Finished", 1, false, VideoResult::Finished, VideoResult::Finished, true},
        VideoCase{"Skipped", 1, false, VideoResult::Skipped, VideoResult::Skipped, false},
        VideoCase{"FailsToShow", 1, false, VideoResult::Failed, VideoResult::Failed, false},
        VideoCase{"NoFill", 0, false, VideoResult::Finished, VideoResult::Failed, false},
        VideoCase{"LoadError", 1, true, VideoResult::Finished, VideoResult::Failed, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Ads, TheVideoPlaysForItsRealTimeWithACountdownAndTheLogSaysEveryStep) {
    AdsScene scene;
    scene.run(1);
    std::optional<VideoResult> heard;
    scene.placements().showRewardedVideo([&heard](VideoResult result) { heard = result; });
    scene.runtime.setTimeScale(0);  // a paused game does not stop the video
    // Half of the 2 s video: the countdown has to stand at 1 s although game time is stopped, and
    // no result may have come yet.
    scene.run(1);
    ASSERT_TRUE(scene.screenShown());
    EXPECT_EQ(scene.runtime.findObjectOfType<AdScreen>()->Countdown->text(), "Ends in 1 s");
    EXPECT_FALSE(heard);
    // Together 2.1 s, a little more than the video lasts, so the check does not hang on a single
    // frame.
    scene.run(1.1);
    EXPECT_EQ(heard, VideoResult::Finished);
    for (const char* step :
         {"rewarded video test-rewarded-video requested",
          "rewarded video test-rewarded-video loaded", "rewarded video test-rewarded-video showing",
          "rewarded video test-rewarded-video finished"}) {
        // At least once, not exactly once, because the request is logged again after the show.
        EXPECT_GE(scene.logged(step), 1) << step;
    }
    // A new video is asked for after the show.
    EXPECT_EQ(scene.logged("rewarded video test-rewarded-video requested"), 2);
}

TEST(Ads, TheCloseButtonSkipsTheVideoAndPaysNothing) {
    AdsScene scene;
    scene.run(1);
    std::optional<VideoResult> heard;
    scene.placements().showRewardedVideo([&heard](VideoResult result) { heard = result; });
    // Well inside the 2 s video, so the result can only come from the button.
    scene.run(0.5);
    scene.runtime.findObjectOfType<AdScreen>()->CloseButton->click();
    scene.run(0.1);
    EXPECT_EQ(heard, VideoResult::Skipped);
    EXPECT_TRUE(scene.runtime.log().contains(engine::LogLevel::Warning,
                                             "The player skipped the video - DO NOT REWARD!"));
    // The shortened fragment matches a reward event of whatever amount.
    EXPECT_EQ(scene.logged("HandleRewardBasedVideoRewarded"), 0);
}

// The first interstitial holds the screen; the second call and the video are both refused, which
// accounts for the two refusals expected in the log.
TEST(Ads, AShowWhileAnAdIsShowingIsRefused) {
    AdsScene scene;
    scene.run(1);
    scene.placements().showInterstitials();
    scene.placements().showInterstitials();
    std::optional<VideoResult> heard;
    scene.placements().showRewardedVideo([&heard](VideoResult result) { heard = result; });
    // No frame has run since the call, so the refusal has to reach the caller at once.
    EXPECT_EQ(heard, VideoResult::Failed);
    EXPECT_EQ(scene.runtime.findObjectsOfType<AdScreen>().size(), 1u);
    EXPECT_EQ(scene.logged("interstitial test-interstitial showing"), 1);
    EXPECT_GE(scene.logged("show refused: an ad is already showing"), 2);
}

TEST(Ads, AnInterstitialIsAskedForAgainAfterEachShowAndAfterAFailedLoad) {
    AdsScene scene;
    scene.placements().showInterstitials();  // before the first answer: nothing to show
    EXPECT_FALSE(scene.screenShown());
    scene.run(1);
    scene.placements().showInterstitials();
    EXPECT_TRUE(scene.screenShown());
    // Covers the 1 s show and the 0.5 s load of the next ad, so the show that follows has
    // something to display.
    scene.run(1.6);
    EXPECT_FALSE(scene.screenShown());
    scene.placements().showInterstitials();
    EXPECT_TRUE(scene.screenShown());
    // Only the first show has closed; the second is still on the screen.
    EXPECT_EQ(scene.logged("interstitial test-interstitial closed"), 1);

    AdSettings failing = quickSettings();
    failing.loadFails = true;
    AdsScene broken(failing);
    broken.run(1);
    EXPECT_EQ(broken.logged("interstitial test-interstitial requested"), 1);
    // The run now totals 3.1 s, enough for a failed load, the pause and a second failed load: 0.5
    // + 2 + 0.5 = 3.0 s. A third request is not due yet.
    broken.run(2.1);
    EXPECT_EQ(broken.logged("interstitial test-interstitial requested"), 2);
    EXPECT_EQ(broken.logged("interstitial test-interstitial failed to load: load error"), 2);
}

TEST(Ads, TheFillRateIsDrawnFromTheSeed) {
    // Plays one whole session with the given seed and returns its interstitial answers in order.
    // With a retry after 0.1 s, a failed attempt takes about 0.6 s, so 6 s leave room for around
    // ten draws.
    auto loads = [](std::uint64_t seed) {
        AdSettings settings = quickSettings();
        settings.fillRate = 0.5;
        settings.seed = seed;
        settings.retrySeconds = 0.1;
        AdsScene scene(settings);
        scene.run(6);
        std::vector<std::string> answers;
        for (const auto& line : scene.runtime.log().lines()) {
            // "load" matches both "loaded" and "failed to load" but leaves out the request lines.
            if (line.text.find("interstitial") != std::string::npos &&
                line.text.find("load") != std::string::npos) {
                answers.push_back(line.text);
            }
        }
        return answers;
    };
    const auto first = loads(7);
    EXPECT_EQ(first, loads(7));
    // Without this, two empty lists or two runs of nothing but failures would also pass as equal.
    EXPECT_NE(std::count_if(first.begin(), first.end(),
                            [](const std::string& l) { return l.ends_with(" loaded"); }),
              0);
}

TEST(Ads, OneSharedInstanceSurvivesSceneLoadsAndALaterCopyRemovesItself) {
    AdsScene scene;
    scene.run(1);
    AdsScripts* first = &scene.ads();
    // "Second" brings an ads component of its own, so for a moment there are two; the pointer
    // comparison below shows that the earlier one stays.
    scene.runtime.loadScene("Second");
    scene.run(0.5);
    EXPECT_EQ(AdsScripts::Instance(scene.runtime), first);
    EXPECT_EQ(scene.runtime.findObjectsOfType<AdsScripts>().size(), 1u);
    scene.placements().showInterstitials();
    EXPECT_TRUE(scene.screenShown());
}

TEST(Ads, WithTheAdsOffEveryCallerSkipsItsAd) {
    AdSettings settings = quickSettings();
    // The mode is still Test from quickSettings, so this also checks that the forced mode takes
    // precedence.
    settings.forcedMode = AdMode::Off;
    AdsScene scene(settings);
    scene.run(1);
    EXPECT_FALSE(scene.placements().showInterstitials());
    // With no frames run, the Failed result has to arrive inside the call, so a caller never waits
    // for an ad that cannot come.
    EXPECT_EQ(scene.watch(0), VideoResult::Failed);
    EXPECT_EQ(scene.logged("requested"), 0);
}

TEST(Ads, TheBottomBannerShowsOnceLoadedInAStripAtTheFootOfTheScreen) {
    AdsScene scene;
    // One frame is far less than the 0.5 s load, so the banner exists but has nothing to show. It
    // is inactive then, hence the search that includes inactive objects.
    scene.runtime.step(kFrame);
    engine::Object* banner = scene.runtime.findIncludingInactive("Ads/Banners/BannerBottom");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->activeSelf());  // still loading
    scene.run(1);
    EXPECT_TRUE(banner->activeSelf());
    const engine::Rect strip = banner->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_EQ(strip.size.x, 320);
    EXPECT_EQ(strip.size.y, 50);
    // Screen y counts upwards here, so 0 puts the strip on the bottom edge.
    EXPECT_EQ(strip.min.y, 0);
    scene.ads().HideBanner();
    scene.run(0.1);
    EXPECT_FALSE(banner->activeSelf());
}

TEST(AdSettings, ValuesThatDoNotReadAreNamedAndKeepTheirDefaults) {
    AdSettings settings;
    // Mixes good and bad values in one document: a rate above 1, a negative duration and a word
    // that is no boolean must not keep the valid entries around them from being taken.
    const std::string warnings = settings.read(
        "<Ads><mode>off</mode><fillRate>1.5</fillRate><videoSeconds>-1</videoSeconds>"
        "<videoOutcome>skipped</videoOutcome><TestMode>maybe</TestMode>"
        "<InterstitialIDs>unit-7</InterstitialIDs></Ads>");
    EXPECT_EQ(settings.mode, AdMode::Off);
    EXPECT_EQ(settings.videoOutcome, VideoResult::Skipped);
    EXPECT_EQ(settings.InterstitialIDs, "unit-7");
    // The defaults of a fresh AdSettings, not the values of quickSettings.
    EXPECT_EQ(settings.fillRate, 1);
    EXPECT_EQ(settings.videoSeconds, 5);
    EXPECT_TRUE(settings.TestMode);
    for (const char* name : {"fillRate", "videoSeconds", "TestMode"}) {
        EXPECT_NE(warnings.find(name), std::string::npos) << name;
    }
    // The document set the mode to off, so a result of Test can only come from the forced mode.
    settings.forcedMode = AdMode::Test;
    EXPECT_EQ(settings.effectiveMode(), AdMode::Test);
}

}  // namespace
}  // namespace game
