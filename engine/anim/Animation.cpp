/*
 * Plays named clips by driving one AnimationState for each: play and crossFade choose a target and
 * fade or stop the rest, and update then moves the clocks and fades by the frame's time. Names are
 * searched in the order the clips were added. The states are held by pointer, so a reference from
 * addClip stays valid as more clips are added.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

AnimationState& Animation::addClip(std::string name, float lengthSeconds) {
    if (AnimationState* existing = state(name)) return *existing;
    // The first clip added becomes the default, unless setClip has already named one.
    if (clip_.empty()) clip_ = name;
    states_.push_back(std::make_unique<AnimationState>(std::move(name), lengthSeconds, wrapMode_));
    return *states_.back();
}

AnimationState* Animation::state(std::string_view name) const {
    for (const auto& s : states_) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

bool Animation::play(std::string_view name) {
    AnimationState* target = find(name, "play");
    if (!target) return false;
    for (const auto& s : states_) {
        if (s.get() != target) s->stop();
    }
    target->start();
    // start() leaves the weight alone, so this zero-length fade lifts it to 1 at once.
    target->startFading(1, 0);
    return true;
}

bool Animation::crossFade(std::string_view name, float fadeSeconds) {
    AnimationState* target = find(name, "crossFade");
    if (!target) return false;
    for (const auto& s : states_) {
        // Stopped clips are skipped because they already have weight 0.
        if (s.get() != target && s->playing()) s->startFading(0, fadeSeconds);
    }
    target->start();
    target->startFading(1, fadeSeconds);
    return true;
}

void Animation::stop() {
    for (const auto& s : states_) s->stop();
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = find(name, "stop")) s->stop();
}

bool Animation::isPlaying(std::string_view name) const {
    // Uses state() rather than find(), so asking about an unknown clip gives false without a
    // warning.
    const AnimationState* s = state(name);
    return s && s->playing();
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->playing(); });
}

void Animation::setWrapMode(WrapMode mode) {
    wrapMode_ = mode;
    for (const auto& s : states_) s->setWrapMode(mode);
}

void Animation::update() {
    const float dt = runtime().time().deltaTime;
    for (const auto& s : states_) s->advance(dt);
}

AnimationState* Animation::find(std::string_view name, const char* operation) const {
    AnimationState* found = state(name);
    if (!found) {
        runtime().log().warning("Animation on " + object().name() + ": " + operation +
                                "() of unknown clip '" + std::string(name) + "'");
    }
    return found;
}

}  // namespace engine
