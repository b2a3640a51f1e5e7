#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ads/Ads.h"

namespace engine {
class Runtime;
}

namespace game {

// How the game gets its ads. There is no ads network on a desktop, so a player's game runs with
// "off" (the default): no ads component, so every caller skips its ad and the placements that
// would pay for a video are not offered. "test" is the local service for development and tests,
// which behaves the way ads SDKs do in their test mode (ads load after a while, may not fill,
// and play for a real-time duration).
enum class AdMode { Off, Test };

// The ads component's settings: runtime.state<AdSettings>(), read once per runtime from the
// resource "Settings/Ads". An element that is missing keeps its default; one that does not read
// is reported with its line and name and keeps its default too. The command line's --ads wins over
// the file.
struct AdSettings {
    static constexpr std::string_view kResource = "Settings/Ads";

    AdMode mode = AdMode::Off;
    std::optional<AdMode> forcedMode;  // --ads

    std::string mobileAdsAppId = "test-app";
    std::string bannerUnitId = "test-banner-top";
    std::string bannerUnitIdMainMenu = "test-banner-bottom";
    std::string InterstitialIDs = "test-interstitial";
    std::string rewardedVideoUnitId = "test-rewarded-video";
    std::string gameId = "1234567";
    bool TestMode = true;

    // Real seconds from a request to the answer.
    double loadSeconds = 1;
    // Share of requests that get an ad, drawn from a generator seeded with `seed`.
    double fillRate = 1;
    std::uint64_t seed = 1;
    // Every request fails with a load error (no network, bad unit id).
    bool loadFails = false;
    // Real seconds before a failed request is made again.
    double retrySeconds = 10;
    // Real seconds an interstitial and a rewarded video play before they end by themselves.
    double interstitialSeconds = 3;
    double videoSeconds = 5;
    // How a rewarded video that plays to its end is reported; "failed" fails it at once.
    VideoResult videoOutcome = VideoResult::Finished;
    // What the video's "rewarded" event carries.
    double rewardAmount = 1;
    std::string rewardType = "reward";

    bool loaded = false;

    AdMode effectiveMode() const { return forcedMode.value_or(mode); }
    // Whether the game of `runtime` has ads: without, a placement that pays for watching an ad
    // (free cash, reward doubling) is not offered at all.
    static bool on(engine::Runtime& runtime) { return of(runtime).effectiveMode() != AdMode::Off; }

    // The settings of `runtime`, read on first use; what does not read is reported as damage
    // (DamagedDocuments), which the main menu shows.
    static AdSettings& of(engine::Runtime& runtime);
    // Takes the values out of a whole settings text; returns one warning line per element that
    // did not read. Throws ParseError when the text is not a document.
    std::string read(std::string_view text);
};

std::optional<AdMode> adModeNamed(std::string_view name);
std::string_view videoResultName(VideoResult result);

}  // namespace game
