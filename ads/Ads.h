#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace game {

// A full-screen ad placement as the mission screens call it.
class Interstitial {
public:
    virtual ~Interstitial() = default;
    virtual void ShowInterstitials() = 0;
};

// How a rewarded video ended. Only Finished earns its reward.
enum class VideoResult { Finished, Skipped, Failed };

// A rewarded-video placement. The service calls `done` once, on the main loop, when the video
// ends or cannot be shown.
class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual void ShowRewardedVideo(std::function<void(VideoResult)> done) = 0;
};

// The shared ad component's `Instance` as its callers see it: runtime.state<Ads>(). The ads
// component installs its placements here when it comes up; a scene without one leaves them
// empty, and every caller then skips its ad and goes on.
struct Ads {
    std::shared_ptr<Interstitial> instance;
    std::shared_ptr<RewardedVideo> rewarded;

    // Shows a full-screen ad if there is an ads component; false when there is none.
    bool showInterstitials() const {
        if (!instance) return false;
        instance->ShowInterstitials();
        return true;
    }

    // Shows a rewarded video; without an ads component `done` hears Failed at once.
    void showRewardedVideo(std::function<void(VideoResult)> done) const {
        if (!rewarded) {
            done(VideoResult::Failed);
            return;
        }
        rewarded->ShowRewardedVideo(std::move(done));
    }
};

}  // namespace game
