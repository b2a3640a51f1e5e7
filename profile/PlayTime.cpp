#include "profile/PlayTime.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "profile/ProfileKeys.h"

namespace game {

namespace {

// The moment (scaled runtime seconds) up to which play time was counted.
struct Counted {
    double until = 0;
};

}  // namespace

void PlayTime::addSceneTime(engine::Runtime& runtime) {
    const engine::Time& time = runtime.time();
    Counted& counted = runtime.state<Counted>();
    const double from = std::max(time.sceneLoadTime, counted.until);
    counted.until = time.time;
    if (time.time <= from) return;
    auto& prefs = runtime.preferences();
    prefs.setFloat(keys::Timer, prefs.getFloat(keys::Timer) + static_cast<float>(time.time - from));
}

}  // namespace game
