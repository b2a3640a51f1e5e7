/*
 * Runs the game's ads from one shared component: it requests them, shows them, and passes the
 * outcome of a rewarded video back to whoever asked. awake() claims the shared slot and installs
 * the placements, start() makes the first requests, and update() then drives everything by
 * advancing the service and reacting to the states it left in the ad objects. Showing or closing
 * an ad only changes its state; the panel is taken down and the waiting callback runs in a later
 * update(). A null service_ means that ads are off, and the operations check for it before using
 * the service.
 */
#include "ads/AdsScripts.h"

#include <sstream>

#include "ads/AdScreen.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// Under the full-screen ad, above the scenes' canvases; the standard banner size.
constexpr int kBannerSortingOrder = 999;
constexpr engine::Vec2 kBannerSize{320, 50};

// What callers reach through runtime.state<Ads>(); it outlives nothing it points at.
class Placements : public Interstitial, public RewardedVideo {
public:
    explicit Placements(AdsScripts& ads) : ads_(ads) {}
    void ShowInterstitials() override {
        if (ads_) ads_->ShowInterstitials();
    }
    void ShowRewardedVideo(std::function<void(VideoResult)> done) override {
        if (ads_) {
            ads_->ShowRewardedVideo(std::move(done));
        } else {
            // The component is gone, but a caller may still hold this placement, so it gets its
            // answer here instead of waiting for good.
            done(VideoResult::Failed);
        }
    }

private:
    engine::Ref<AdsScripts> ads_;
};

// A banner at the bottom (edge 0) or the top (edge 1) of `canvas`, hidden until it is shown.
engine::Object& bannerStrip(engine::Object& canvas, const char* name, float edge) {
    engine::Object& strip = canvas.runtime().createObject(name, &canvas);
    auto& rect = strip.addComponent<engine::RectTransform>();
    rect.anchorMin = {0.5f, edge};
    rect.anchorMax = {0.5f, edge};
    // The pivot lies on the same edge as the anchors, which keeps the whole strip inside the
    // canvas: at edge 1 its 50 units hang down from the top, while a pivot of 0.5 would push 25 of
    // them out.
    rect.pivot = {0.5f, edge};
    rect.sizeDelta = kBannerSize;
    auto& face = strip.addComponent<engine::Image>();
    face.setColor({0.9f, 0.9f, 0.9f, 1});
    // A test banner leads nowhere: a press goes through to the menu under it.
    face.raycastTarget = false;
    engine::Object& label = canvas.runtime().createObject("Label", &strip);
    label.addComponent<engine::RectTransform>().stretch();
    auto& text = label.addComponent<engine::Text>();
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.setColor(engine::Color::black());
    text.raycastTarget = false;
    text.setText("Test ad");
    // Starts inactive; refreshBanners() switches it on once its ad is loaded and asked to show.
    strip.setActive(false);
    return strip;
}

}  // namespace

AdsScripts* AdsScripts::Instance(engine::Runtime& runtime) {
    return runtime.state<Slot>().instance.get();
}

// Claims the slot for the first instance and sets up the service. The order matters: the slot is
// checked before anything is changed, so a later copy leaves the shared state alone.
void AdsScripts::awake() {
    auto& slot = runtime().state<Slot>();
    if (slot.instance) {
        // A scene loaded later brings its own copy; one shared component is enough, and a
        // surviving copy per load would pile up.
        runtime().destroy(object());
        return;
    }
    slot.instance = this;
    object().dontDestroyOnLoad();
    takeSettings();
    const AdSettings& settings = AdSettings::of(runtime());
    // With ads off the component still holds the slot, but service_ stays null and the placements
    // stay empty, so callers skip their ads.
    if (settings.effectiveMode() == AdMode::Off) return;
    service_ = std::make_unique<LocalAdService>(settings, runtime().log());
    auto placements = std::make_shared<Placements>(*this);
    Ads& ads = runtime().state<Ads>();
    // One object serves both placements, so the two pointers share its ownership.
    ads.instance = placements;
    ads.rewarded = placements;
}

// Values set in the scene win and the settings fill only the empty ones. TestMode has no empty
// state, so the two flags are joined with "or": the settings can switch it on but cannot switch
// off what the scene set.
void AdsScripts::takeSettings() {
    const AdSettings& settings = AdSettings::of(runtime());
    auto fill = [](std::string& field, const std::string& setting) {
        if (field.empty()) field = setting;
    };
    fill(mobileAdsAppId, settings.mobileAdsAppId);
    fill(bannerUnitId, settings.bannerUnitId);
    fill(bannerUnitIdMainMenu, settings.bannerUnitIdMainMenu);
    fill(InterstitialIDs, settings.InterstitialIDs);
    fill(rewardedVideoUnitId, settings.rewardedVideoUnitId);
    fill(gameId, settings.gameId);
    TestMode = TestMode || settings.TestMode;
}

void AdsScripts::start() {
    // A later copy that awake() turned away must not log, build banners or make requests.
    if (Instance(runtime()) != this) return;
    if (!service_) {
        runtime().log().info("Ads: off; every ad is skipped");
        return;
    }
    InitializeMobileAds();
    runtime().log().info("Ads: video ads initialised with game id " + gameId +
                         (TestMode ? " in test mode" : ""));
    {
        engine::Runtime::Construction building(runtime());
        engine::Object& banners = runtime().createObject("Banners", &object());
        banners.addComponent<engine::Canvas>().sortingOrder = kBannerSortingOrder;
        banners.addComponent<engine::RectTransform>().stretch();
        bannerTop_ = bannerStrip(banners, "BannerTop", 1);
        bannerBottom_ = bannerStrip(banners, "BannerBottom", 0);
    }
    RequestBannerBottom();
    RequestInterstitial();
    RequestRewardBasedVideo();
    // Has to follow RequestBannerBottom(): the wish to be visible is stored in the ad object, and
    // before the request there is none to store it in.
    ShowBannerBottom();
}

void AdsScripts::update() {
    if (!service_) return;
    // Comes first, so that loads and shows falling due in this frame are handled by the checks
    // below without waiting for the next one.
    service_->advance(now());
    keepRequested(bannerViewTop, bannerTopRetry_, &AdsScripts::RequestBannerTop);
    keepRequested(bannerViewBottom, bannerBottomRetry_, &AdsScripts::RequestBannerBottom);
    keepRequested(onLoadingInterstitial, interstitialRetry_, &AdsScripts::RequestInterstitial);
    keepRequested(rewardBasedVideo, videoRetry_, &AdsScripts::RequestRewardBasedVideo);
    // Ending replaces the ad object with a newly requested one, so each ended show is handled
    // once.
    if (onLoadingInterstitial && onLoadingInterstitial->state == AdObject::State::Ended) {
        endInterstitial();
    }
    if (rewardBasedVideo && rewardBasedVideo->state == AdObject::State::Ended) endVideo();
    for (AdObject* ad : {onLoadingInterstitial.get(), rewardBasedVideo.get()}) {
        if (ad && ad->state == AdObject::State::Showing && screen_) {
            // While an ad is showing, readyAt holds the time its show ends, not its load time.
            screen_->showSecondsLeft(ad->readyAt - now());
        }
    }
    refreshBanners();
}

void AdsScripts::onDestroy() {
    auto& slot = runtime().state<Slot>();
    // Only the instance in the slot may clear the placements. A turned-away copy is destroyed too,
    // and without this check it would cut callers off from the working component.
    if (slot.instance.get() != this) return;
    Ads& ads = runtime().state<Ads>();
    ads.instance.reset();
    ads.rewarded.reset();
    // A caller still waiting hears how its video ended: it did not.
    if (auto done = std::exchange(rewardDone_, nullptr)) done(VideoResult::Failed);
}

// The clock for loads, shows and retries. It is unscaled, so ads keep running when the game's time
// scale is 0.
double AdsScripts::now() const {
    return runtime().time().unscaledTime;
}

void AdsScripts::InitializeMobileAds() {
    runtime().log().info("Ads: mobile ads initialised with application id " + mobileAdsAppId);
}

// The callers overwrite their pointer with the new ad. The service keeps only weak references, so
// that pointer is what keeps an ad alive.
std::shared_ptr<AdObject> AdsScripts::request(AdFormat format, const std::string& unitId) {
    if (!service_) return nullptr;
    return service_->request(format, unitId, now());
}

void AdsScripts::RequestBannerTop() {
    bannerViewTop = request(AdFormat::Banner, bannerUnitId);
}

void AdsScripts::RequestBannerBottom() {
    bannerViewBottom = request(AdFormat::Banner, bannerUnitIdMainMenu);
}

void AdsScripts::RequestInterstitial() {
    onLoadingInterstitial = request(AdFormat::Interstitial, InterstitialIDs);
}

void AdsScripts::RequestRewardBasedVideo() {
    rewardBasedVideo = request(AdFormat::RewardedVideo, rewardedVideoUnitId);
}

// Called every frame for each ad, and does nothing unless the ad has failed. The first call after
// a failure sets the time of the retry, and a later one makes it: with retrySeconds 10, a failure
// seen at 20 is requested again in the first update at or after 30.
void AdsScripts::keepRequested(std::shared_ptr<AdObject>& ad, Retry& retry,
                               void (AdsScripts::*again)()) {
    if (!ad || ad->state != AdObject::State::Failed) return;
    if (retry.at < 0) {
        retry.at = now() + service_->settings().retrySeconds;
    } else if (now() >= retry.at) {
        // Cleared before the new request, so that another failure starts a full wait of its own.
        retry.at = -1;
        (this->*again)();
    }
}

void AdsScripts::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
    std::ostringstream line;
    line << "HandleRewardBasedVideoRewarded event received for " << amount << " " << type;
    runtime().log().info(line.str());
}

void AdsScripts::ShowInterstitials() {
    if (!service_ || !onLoadingInterstitial) return;
    showFullScreen(*onLoadingInterstitial, "Test ad");
}

void AdsScripts::ShowRewarded() {
    // Asks for no result, so rewardDone_ is left alone; a video that is not loaded is passed over
    // without the service logging a refusal.
    if (!service_ || !rewardBasedVideo || !rewardBasedVideo->isLoaded()) return;
    showFullScreen(*rewardBasedVideo, "Test video");
}

void AdsScripts::ShowRewardedVideo(std::function<void(VideoResult)> done) {
    if (!service_ || !rewardBasedVideo) {
        runtime().log().info("Ads: rewarded video not requested");
        done(VideoResult::Failed);
        return;
    }
    // The callback is stored only after the show was accepted. A call refused because an ad is
    // showing hears Failed itself and does not replace the callback of the video in progress.
    if (!showFullScreen(*rewardBasedVideo, "Test video")) {
        done(VideoResult::Failed);
        return;
    }
    rewardDone_ = std::move(done);
}

// Needs a non-null service_, which the callers check. The panel is opened only after the service
// accepted the show, so a refusal leaves the current screen_ in place.
bool AdsScripts::showFullScreen(AdObject& ad, const std::string& title) {
    if (!service_->show(ad, now())) return false;
    screen_ = AdScreen::open(object(), title, [self = engine::Ref<AdsScripts>(this)] {
        if (self) self->CloseAd();
    });
    // Fills in the countdown now, since the text is otherwise empty until the next update().
    screen_->showSecondsLeft(ad.readyAt - now());
    return true;
}

// Both ads can be passed on because the service ignores one that is not showing. The panel stays
// until update() sees the Ended state.
void AdsScripts::CloseAd() {
    if (!service_) return;
    for (AdObject* ad : {onLoadingInterstitial.get(), rewardBasedVideo.get()}) {
        if (ad) service_->close(*ad);
    }
}

void AdsScripts::endInterstitial() {
    closeScreen();
    RequestInterstitial();
}

void AdsScripts::endVideo() {
    // Copied first, because RequestRewardBasedVideo() below replaces the ad object that holds it.
    // The callback comes last, when the panel is closed and rewardDone_ is emptied, so it may
    // itself ask for another ad.
    const VideoResult result = rewardBasedVideo->result;
    closeScreen();
    HandleShowResult(result);
    if (result == VideoResult::Finished) {
        const AdSettings& settings = service_->settings();
        HandleRewardBasedVideoRewarded(settings.rewardAmount, settings.rewardType);
    }
    RequestRewardBasedVideo();
    if (auto done = std::exchange(rewardDone_, nullptr)) done(result);
}

void AdsScripts::closeScreen() {
    if (screen_) runtime().destroy(screen_->object());
    screen_.reset();
}

void AdsScripts::HandleShowResult(VideoResult result) {
    if (result == VideoResult::Failed) runtime().log().error("Video failed to show");
    if (result == VideoResult::Skipped) {
        runtime().log().warning("The player skipped the video - DO NOT REWARD!");
    }
}

// Only the flags change here; refreshBanners() brings the strips into line in update().
void AdsScripts::HideBanner() {
    for (AdObject* banner : {bannerViewTop.get(), bannerViewBottom.get()}) {
        if (banner) banner->visible = false;
    }
}

void AdsScripts::ShowBannerTop() {
    if (bannerViewTop) bannerViewTop->visible = true;
}

void AdsScripts::ShowBannerBottom() {
    if (bannerViewBottom) bannerViewBottom->visible = true;
}

void AdsScripts::refreshBanners() {
    auto refresh = [](const engine::Ref<engine::Object>& strip, const AdObject* banner) {
        const bool shown = banner && banner->visible && banner->isLoaded();
        // Touches the strip only when its state differs, as this runs every frame.
        if (strip && strip->activeSelf() != shown) strip->setActive(shown);
    };
    refresh(bannerTop_, bannerViewTop.get());
    refresh(bannerBottom_, bannerViewBottom.get());
}

const engine::Methods& AdsScripts::methods() const {
    // Built on the first call and shared by all instances; the operations listed are ones that
    // take no arguments.
    static const engine::Methods table{
        engine::method("InitializeMobileAds", &AdsScripts::InitializeMobileAds),
        engine::method("RequestBannerTop", &AdsScripts::RequestBannerTop),
        engine::method("RequestBannerBottom", &AdsScripts::RequestBannerBottom),
        engine::method("RequestInterstitial", &AdsScripts::RequestInterstitial),
        engine::method("RequestRewardBasedVideo", &AdsScripts::RequestRewardBasedVideo),
        engine::method("ShowInterstitials", &AdsScripts::ShowInterstitials),
        engine::method("HideBanner", &AdsScripts::HideBanner),
        engine::method("ShowBannerTop", &AdsScripts::ShowBannerTop),
        engine::method("ShowBannerBottom", &AdsScripts::ShowBannerBottom),
        engine::method("ShowRewarded", &AdsScripts::ShowRewarded),
        engine::method("CloseAd", &AdsScripts::CloseAd),
    };
    return table;
}

}  // namespace game
