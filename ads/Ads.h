#pragma once

#include <memory>

namespace game {

// A full-screen ad placement as the mission screens call it.
class Interstitial {
public:
    virtual ~Interstitial() = default;
    virtual void ShowInterstitials() = 0;
};

// The shared ad component's `Instance` as its callers see it: runtime.state<Ads>(). The ads
// component installs its placement here when it comes up; a scene without one leaves it empty,
// and every caller then skips its ad and goes on.
struct Ads {
    std::shared_ptr<Interstitial> instance;

    // Shows a full-screen ad if there is an ads component; false when there is none.
    bool showInterstitials() const {
        if (!instance) return false;
        instance->ShowInterstitials();
        return true;
    }
};

}  // namespace game
