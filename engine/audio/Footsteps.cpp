#include "engine/audio/Footsteps.h"

#include <algorithm>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

constexpr float kStanding = 0.5f;  // metres a second below which nothing steps
constexpr float kRunning = 4;      // ... and from which a step is at its full volume
constexpr float kTeleport = 25;    // faster is a jump to a new place, not a step

}  // namespace

void Footsteps::start() {
    if (!runtime().state<AudioOutput>().listening() || !source || !step) {
        setUpdatesIdle(true);
        return;
    }
    last_ = transform().position();
    walked_ = stride / 2;
}

void Footsteps::update() {
    const float dt = runtime().time().deltaTime;
    if (dt <= 0) return;
    const Vec3 at = transform().position();
    const float metres = Vec3{at.x - last_.x, 0, at.z - last_.z}.length();
    last_ = at;
    const float speed = metres / dt;
    if (speed < kStanding || speed > kTeleport) {
        walked_ = stride / 2;  // the first step comes half a stride after setting off
        return;
    }
    walked_ += metres;
    if (walked_ < stride) return;
    walked_ = std::min(walked_ - stride, stride);
    if (!source->isActiveAndEnabled()) return;
    const bool placed = source->spatialBlend >= 0.5f;
    if (placed && distance(at, runtime().state<AudioOutput>().listener()) > hearingDistance) return;
    source->playOneShot(step, volume * std::clamp(speed / kRunning, 0.5f, 1.0f));
}

}  // namespace engine
