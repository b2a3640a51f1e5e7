#pragma once

#include <optional>
#include <vector>

#include "app/human/HumanView.h"
#include "engine/core/Random.h"

namespace app {

class HumanHand;

// How a person aims a mouse, in numbers: the reaction time to a target that comes into view,
// the turning speed of the wrist, the aim error of a flick (a share of its size) that shrinks
// while the aim settles, the tremor that stays, and the jerk of the mouse when the finger
// presses the button, too late to be corrected. `errorScale` multiplies the errors.
struct AimModel {
    double reactionMin = 0.25;  // seconds
    double reactionMax = 0.40;
    float maxTurnRate = 360;   // degrees a second
    float flickError = 0.06f;  // degrees of error per degree of flick, one sigma
    float settleTime = 0.25f;  // seconds for the flick's error to shrink to a third
    float tremor = 0.08f;      // degrees, one sigma, redrawn every tremorPeriod
    double tremorPeriod = 0.12;
    float clickJerk = 0.3f;          // degrees, one sigma: the press of the button moves the mouse
    double settleBeforeShot = 0.15;  // seconds on target before the finger pulls
    double shotInterval = 0.9;       // seconds between pulls: a bolt-action sniper rifle
    float errorScale = 1;
};

// The fight of the human-model bot: it picks the target nearest its crosshair among those it
// sees (a charging animal first), reacts, turns to it with the mouse and fires with the left
// button once its aim looks on target; with nothing in sight it sweeps the view and, after a
// while, walks forwards. The scope goes on with the right button. It learns how far a mouse
// count turns the view from what the view does, as a person gets the feel of a mouse.
class HumanAim {
public:
    HumanAim(AimModel model, std::uint64_t seed) : model_(model), random_(seed) {}

    // One frame of `seconds` of the player's time at `now`; pushes what the hand does.
    void frame(const HumanView& view, HumanHand& hand, double now, float seconds);
    // Let go of everything (a panel came up); the next target is met afresh.
    void relax(HumanHand& hand);
    int shots() const { return shots_; }

private:
    struct Lock {
        engine::Vec2 offset;      // where the target was seen last
        engine::Vec2 flickError;  // the error of the flick towards it
        double since = 0;         // when it was first seen
        double aimingFrom = 0;    // reaction over
        double onTargetSince = -1;
    };

    std::optional<SeenTarget> pick(const std::vector<SeenTarget>& seen) const;
    void turn(HumanHand& hand, engine::Vec2 wanted, float seconds, float maxRate);
    void learnGain(const Heading& heading);
    void sweep(HumanHand& hand, const Heading& heading, double now, float seconds);
    void fire(HumanHand& hand, double now);
    double reaction();
    float gaussian(float sigma);

    AimModel model_;
    engine::Random random_;
    std::optional<Lock> lock_;
    engine::Vec2 tremor_{};
    double tremorAt_ = -1;
    // Degrees a count turns the view, right and up; learnt from the view's answer.
    engine::Vec2 gain_{0.066f, 0.066f};
    engine::Vec2 pushed_{};  // counts pushed last frame
    engine::Vec2 carry_{};   // fractions of a count not yet pushed
    std::optional<Heading> lastHeading_;
    std::optional<float> sweepCentre_;
    float sweepDirection_ = 1;
    double unseenSince_ = -1;
    double fireReadyAt_ = 0;
    double releaseAt_ = -1;
    double scopeAt_ = 0;
    float widestView_ = 0;
    double scopeReleaseAt_ = -1;
    double walkUntil_ = -1;
    int shots_ = 0;
};

}  // namespace app
