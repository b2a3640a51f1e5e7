#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/Ads.h"
#include "ads/LocalAdService.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AdScreen;

// The game's one ads component, over the local test-mode service (LocalAdService). The first
// instance becomes `Instance`, survives scene loads and installs the placements callers reach
// through runtime.state<Ads>(); an instance that comes later, with a later scene, removes its
// own object. With the ads off (settings or --ads off) it installs nothing, so every caller
// skips its ad.
//
// Ads are asked for on the first frame and again after each show; a request that failed is
// made again after the settings' retry time. Only one full-screen ad shows at a time.
class AdsScripts : public engine::Component {
public:
    // Settings made in the scene; empty ones are taken from the ads settings.
    std::string mobileAdsAppId;
    std::string bannerUnitId;
    std::string bannerUnitIdMainMenu;
    std::string InterstitialIDs;
    std::string rewardedVideoUnitId;
    std::string gameId;
    bool TestMode = false;
    // The ad objects, made by the request operations; empty until then.
    std::shared_ptr<AdObject> bannerViewBottom;
    std::shared_ptr<AdObject> bannerViewTop;
    std::shared_ptr<AdObject> onLoadingInterstitial;
    std::shared_ptr<AdObject> rewardBasedVideo;

    static AdsScripts* Instance(engine::Runtime& runtime);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void InitializeMobileAds();
    void RequestBannerTop();
    void RequestBannerBottom();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    // The rewarded video's "rewarded" event: logged; the reward itself is paid by the caller of
    // ShowRewardedVideo on VideoResult::Finished.
    void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
    void ShowInterstitials();
    void HideBanner();
    void ShowBannerTop();
    void ShowBannerBottom();
    void ShowRewarded();
    void HandleShowResult(VideoResult result);

    // Shows the rewarded video and reports how it ended to `done`, once, on the main loop:
    // at once with Failed when no video is loaded or an ad is already showing. `done` may run
    // after a scene load, so it must hold its targets by Ref.
    void ShowRewardedVideo(std::function<void(VideoResult)> done);
    // The close button of the full-screen ad.
    void CloseAd();

    const engine::Methods& methods() const override;

private:
    struct Slot {
        engine::Ref<AdsScripts> instance;
    };
    struct Retry {
        double at = -1;  // real seconds; below 0 when none is due
    };

    double now() const;
    std::shared_ptr<AdObject> request(AdFormat format, const std::string& unitId);
    void keepRequested(std::shared_ptr<AdObject>& ad, Retry& retry, void (AdsScripts::*again)());
    bool showFullScreen(AdObject& ad, const std::string& title);
    void endInterstitial();
    void endVideo();
    void closeScreen();
    void refreshBanners();
    void takeSettings();

    std::unique_ptr<LocalAdService> service_;
    std::function<void(VideoResult)> rewardDone_;
    engine::Ref<AdScreen> screen_;
    engine::Ref<engine::Object> bannerTop_;
    engine::Ref<engine::Object> bannerBottom_;
    Retry bannerTopRetry_, bannerBottomRetry_, interstitialRetry_, videoRetry_;
};

}  // namespace game
