#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdSettings.h"
#include "engine/core/Random.h"

namespace engine {
class Log;
}

namespace game {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

// One ad object of the local service, made by a request. It loads until `readyAt`, then it is
// loaded or has failed; a loaded full-screen ad can be shown once, and ends with a result.
struct AdObject {
    enum class State { Loading, Loaded, Failed, Showing, Ended };

    AdFormat format = AdFormat::Banner;
    std::string unitId;
    State state = State::Loading;
    double readyAt = 0;  // real seconds: when the load is answered, then when the show ends
    VideoResult result = VideoResult::Failed;  // how a show ended
    bool visible = false;                      // banners: asked to show

    bool isLoaded() const { return state == State::Loaded; }
};

// The ads SDK's test mode, run locally: a request is answered after the configured delay with an
// ad (at the seeded fill rate) or a failure, and a full-screen ad plays for its configured real
// time. Times are the runtime's real seconds, passed in by the caller; every request, load
// answer, show and result is written to the log.
class LocalAdService {
public:
    LocalAdService(const AdSettings& settings, engine::Log& log);

    std::shared_ptr<AdObject> request(AdFormat format, std::string unitId, double now);
    // Answers the loads and ends the shows that are due.
    void advance(double now);
    // Starts a loaded full-screen ad; refused (false, logged) when another one is showing or
    // this one is not loaded.
    bool show(AdObject& ad, double now);
    // The player closes a showing ad: a rewarded video that had not ended is skipped.
    void close(AdObject& ad);
    bool showing() const;
    const AdSettings& settings() const { return settings_; }

private:
    void answer(AdObject& ad);
    void end(AdObject& ad, VideoResult result);
    void say(const AdObject& ad, std::string_view what) const;

    AdSettings settings_;
    engine::Log& log_;
    engine::Random fill_;
    std::vector<std::weak_ptr<AdObject>> ads_;
};

std::string_view adFormatName(AdFormat format);

}  // namespace game
