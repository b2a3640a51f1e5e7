/*
 * Simulates ads as timed state changes on shared objects. `request` makes an object that is
 * loading, and `advance` answers it once its time has come; `show` then gives it a new due time,
 * at which `advance` ends it. No callbacks are made, so the requester reads the state and result
 * from the object it holds. The service keeps only weak pointers, and an ad that its holders drop
 * disappears from it.
 */
#include "ads/LocalAdService.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

// The settings are copied, so later changes to the caller's record have no effect here. The log is
// held by reference and must outlive the service.
LocalAdService::LocalAdService(const AdSettings& settings, engine::Log& log)
    : settings_(settings), log_(log), fill_(settings.seed) {}

std::shared_ptr<AdObject> LocalAdService::request(AdFormat format, std::string unitId, double now) {
    auto ad = std::make_shared<AdObject>();
    ad->format = format;
    ad->unitId = std::move(unitId);
    ad->readyAt = now + settings_.loadSeconds;
    say(*ad, "requested");
    // Dropped ads are swept out on each request, which keeps the list from growing with every
    // retry.
    std::erase_if(ads_, [](const std::weak_ptr<AdObject>& kept) { return kept.expired(); });
    ads_.push_back(ad);
    return ad;
}

void LocalAdService::advance(double now) {
    for (const auto& kept : ads_) {
        auto ad = kept.lock();
        // Ads that are loaded, failed or ended also get past this test, but neither branch below
        // matches them.
        if (!ad || now < ad->readyAt) continue;
        if (ad->state == AdObject::State::Loading) {
            answer(*ad);
        } else if (ad->state == AdObject::State::Showing) {
            end(*ad, ad->format == AdFormat::RewardedVideo ? settings_.videoOutcome
                                                           : VideoResult::Finished);
        }
    }
}

void LocalAdService::answer(AdObject& ad) {
    if (settings_.loadFails) {
        ad.state = AdObject::State::Failed;
        say(ad, "failed to load: load error");
        return;
    }
    // Each answer takes one draw, so the same seed and order of answers repeat the same fills. The
    // comparison is strict: at a rate of 0.25 a draw of 0.25 is not filled.
    const bool filled = fill_.value() < settings_.fillRate;
    ad.state = filled ? AdObject::State::Loaded : AdObject::State::Failed;
    say(ad, filled ? "loaded" : "failed to load: no fill");
}

bool LocalAdService::show(AdObject& ad, double now) {
    if (showing()) {
        say(ad, "show refused: an ad is already showing");
        return false;
    }
    if (!ad.isLoaded()) {
        say(ad, "show refused: not loaded");
        return false;
    }
    ad.state = AdObject::State::Showing;
    const bool failsAtOnce =
        ad.format == AdFormat::RewardedVideo && settings_.videoOutcome == VideoResult::Failed;
    const double length = ad.format == AdFormat::RewardedVideo ? settings_.videoSeconds
                                                               : settings_.interstitialSeconds;
    // A video set to fail still starts and returns true, and the next `advance` ends it. Otherwise
    // a 5 second video shown at 40 is due at 45.
    ad.readyAt = failsAtOnce ? now : now + length;
    say(ad, "showing");
    return true;
}

void LocalAdService::close(AdObject& ad) {
    // Without this check a late close would overwrite the result of an ad that has already ended.
    if (ad.state != AdObject::State::Showing) return;
    end(ad, ad.format == AdFormat::RewardedVideo ? VideoResult::Skipped : VideoResult::Finished);
}

void LocalAdService::end(AdObject& ad, VideoResult result) {
    ad.state = AdObject::State::Ended;
    ad.result = result;
    say(ad, ad.format == AdFormat::RewardedVideo ? std::string(videoResultName(result))
                                                 : std::string("closed"));
}

bool LocalAdService::showing() const {
    return std::any_of(ads_.begin(), ads_.end(), [](const std::weak_ptr<AdObject>& kept) {
        auto ad = kept.lock();
        return ad && ad->state == AdObject::State::Showing;
    });
}

void LocalAdService::say(const AdObject& ad, std::string_view what) const {
    log_.info("Ads: " + std::string(adFormatName(ad.format)) + " " + ad.unitId + " " +
              std::string(what));
}

std::string_view adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::RewardedVideo:
            return "rewarded video";
    }
    return "ad";
}

}  // namespace game
