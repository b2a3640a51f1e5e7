/*
 * Runs one clip's clock and blend weight. start and startFading set up a run, advance moves the
 * clock first and the weight second, and stop resets all but speed and wrap mode. The clock itself
 * is left unwrapped, and pose() folds it into the clip's length.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationState::normalizedTime() const {
    return length_ > 0 ? time_ / length_ : 0.0f;
}

float AnimationState::pose() const {
    if (length_ <= 0) return 0;
    switch (wrapMode_) {
        case WrapMode::Loop: {
            // fmod keeps the sign: with length 2, time -0.5 gives -0.5, which becomes 1.5.
            const float wrapped = std::fmod(time_, length_);
            return wrapped < 0 ? wrapped + length_ : wrapped;
        }
        case WrapMode::PingPong: {
            // With length 2, time 3 gives phase 3 and pose 1, on the way back.
            float phase = std::fmod(std::abs(time_), 2 * length_);
            return phase <= length_ ? phase : 2 * length_ - phase;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(time_, 0.0f, length_);
}

void AnimationState::start() {
    // A reversed Once clip must begin at its end, or the first advance would find it finished.
    if (!playing_) time_ = speed_ < 0 ? length_ : 0;
    playing_ = true;
}

void AnimationState::startFading(float targetWeight, float seconds) {
    targetWeight_ = targetWeight;
    if (seconds <= 0) {
        weight_ = targetWeight;
        fadeRate_ = 0;
        if (targetWeight <= 0) stop();
        return;
    }
    // Going from weight 0.5 to 1 in 0.25 seconds gives a rate of 2.
    fadeRate_ = std::abs(targetWeight - weight_) / seconds;
}

void AnimationState::stop() {
    playing_ = false;
    time_ = 0;
    weight_ = 0;
    targetWeight_ = 0;
    fadeRate_ = 0;
}

void AnimationState::advance(float deltaTime) {
    if (!playing_) return;
    time_ += deltaTime * speed_;
    if (wrapMode_ == WrapMode::Once && pastEnd()) {
        stop();
        return;
    }
    advanceFade(deltaTime);
}

bool AnimationState::pastEnd() const {
    return speed_ < 0 ? time_ <= 0 : time_ >= length_;
}

void AnimationState::advanceFade(float deltaTime) {
    if (fadeRate_ <= 0) return;
    const float step = fadeRate_ * deltaTime;
    if (std::abs(targetWeight_ - weight_) <= step) {
        weight_ = targetWeight_;
        fadeRate_ = 0;
    } else {
        weight_ += targetWeight_ > weight_ ? step : -step;
    }
    if (weight_ <= 0 && targetWeight_ <= 0) stop();
}

}  // namespace engine
