#pragma once

#include <string>

#include "engine/anim/WrapMode.h"

namespace engine {

// One clip of a legacy Animation player and where it stands: its clock, speed, wrap mode and
// blend weight. The clock runs on past the clip's end for Loop, PingPong and ClampForever
// (normalizedTime 2.5 means two and a half passes); pose() says where in the clip that is.
class AnimationState {
public:
    AnimationState(std::string name, float length, WrapMode wrapMode)
        : name_(std::move(name)), length_(length), wrapMode_(wrapMode) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }

    // Negative speeds play the clip backwards.
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode mode) { wrapMode_ = mode; }

    float time() const { return time_; }
    void setTime(float seconds) { time_ = seconds; }
    // time / length; 0 for a clip of no length.
    float normalizedTime() const;
    void setNormalizedTime(float normalized) { time_ = normalized * length_; }
    // Seconds into the clip of the pose shown now, in [0, length].
    float pose() const;

    bool playing() const { return playing_; }
    float weight() const { return weight_; }

    // Used by Animation.
    void start();
    void startFading(float targetWeight, float seconds);
    void stop();
    void setWeight(float weight) { weight_ = weight; }
    // Runs the clock and the fade by `deltaTime` seconds; a Once clip that passes its end and a
    // clip faded out to nothing stop.
    void advance(float deltaTime);

private:
    bool pastEnd() const;
    void advanceFade(float deltaTime);

    std::string name_;
    float length_;
    WrapMode wrapMode_;
    float speed_ = 1;
    float time_ = 0;
    bool playing_ = false;
    float weight_ = 0;
    float targetWeight_ = 0;
    float fadeRate_ = 0;  // weight per second; 0 when not fading
};

}  // namespace engine
