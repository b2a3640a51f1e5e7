#include "app/human/HumanAim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/human/HumanHand.h"

namespace app {

namespace {

// A target seen again this near where it was is the same one.
constexpr float kSameTarget = 4;
// Seconds a lost target is waited for before the view sweeps again.
constexpr double kLostGrace = 0.6;
// The hand closes on its aim point with this time constant, seconds.
constexpr float kApproach = 0.08f;
// The shot is taken while the aim looks this far inside the target's hit radius.
constexpr float kInside = 0.8f;
// Sweeping for targets: half the arc either side of where the sweep began, and its speed.
constexpr float kSweepHalfArc = 50;
constexpr float kSweepRate = 60;
// With nothing seen for this long, the player walks forwards for a while.
constexpr double kWalkAfter = 6;
constexpr double kWalkFor = 1.5;
// The view through the scope is at most this share of the widest view seen.
constexpr float kScopedView = 0.9f;
// A mouse count turns the view by at most this much: a larger answer was not the mouse.
constexpr float kLargestGain = 5;

float wrapped(float angle) {
    return std::fmod(std::fmod(angle + 180.0f, 360.0f) + 360.0f, 360.0f) - 180.0f;
}

float length(engine::Vec2 v) {
    return std::hypot(v.x, v.y);
}

}  // namespace

double HumanAim::reaction() {
    return random_.range(static_cast<float>(model_.reactionMin),
                         static_cast<float>(model_.reactionMax));
}

// Box and Muller's normal draw from two uniform ones.
float HumanAim::gaussian(float sigma) {
    const float radius = std::sqrt(-2 * std::log(1 - random_.range(0.0f, 0.999999f)));
    return sigma * radius * std::cos(2 * std::numbers::pi_v<float> * random_.value());
}

void HumanAim::relax(HumanHand& hand) {
    if (releaseAt_ >= 0) hand.button(SDL_BUTTON_LEFT, false);
    if (walkUntil_ >= 0) hand.key(SDL_SCANCODE_W, false);
    if (scopeReleaseAt_ >= 0) hand.button(SDL_BUTTON_RIGHT, false);
    releaseAt_ = walkUntil_ = scopeReleaseAt_ = -1;
    lock_.reset();
    sweepCentre_.reset();
    lastHeading_.reset();
    unseenSince_ = -1;
}

void HumanAim::frame(const HumanView& view, HumanHand& hand, double now, float seconds) {
    const std::optional<Heading> heading = view.heading();
    if (!heading) return;
    learnGain(*heading);
    lastHeading_ = heading;
    pushed_ = {};
    if (releaseAt_ >= 0 && now >= releaseAt_) {
        hand.button(SDL_BUTTON_LEFT, false);
        releaseAt_ = -1;
    }
    if (scopeReleaseAt_ >= 0 && now >= scopeReleaseAt_) {
        hand.button(SDL_BUTTON_RIGHT, false);
        scopeReleaseAt_ = -1;
    }
    widestView_ = std::max(widestView_, heading->fieldOfView);
    const bool scoped = heading->fieldOfView < kScopedView * widestView_;
    if (!scoped && now >= scopeAt_) {
        // A click of the right button; the scope comes up a moment after it.
        hand.button(SDL_BUTTON_RIGHT, true);
        scopeReleaseAt_ = now + 0.08;
        scopeAt_ = now + 1;
        return;
    }
    const std::optional<SeenTarget> target = pick(view.targets());
    if (!target) {
        if (lock_ && now - lock_->since < kLostGrace) return;
        lock_.reset();
        sweep(hand, *heading, now, seconds);
        return;
    }
    unseenSince_ = -1;
    sweepCentre_.reset();
    if (walkUntil_ >= 0) {
        hand.key(SDL_SCANCODE_W, false);
        walkUntil_ = -1;
    }
    if (!lock_ || length(target->offset - lock_->offset) > kSameTarget) {
        const float sigma = model_.errorScale * model_.flickError * length(target->offset);
        lock_ = Lock{target->offset, {gaussian(sigma), gaussian(sigma)}, now, now + reaction()};
    }
    lock_->offset = target->offset;
    lock_->since = now;
    if (now < lock_->aimingFrom) return;
    if (now >= tremorAt_) {
        const float sigma = model_.errorScale * model_.tremor;
        tremor_ = {gaussian(sigma), gaussian(sigma)};
        tremorAt_ = now + model_.tremorPeriod;
    }
    const auto settled = static_cast<float>(
        std::exp(-(now - lock_->aimingFrom) * std::log(3.0) / model_.settleTime));
    // Where the player believes the target is: its place and the errors of eye and hand.
    const engine::Vec2 believed = target->offset + lock_->flickError * settled + tremor_;
    turn(hand, believed, seconds, model_.maxTurnRate);
    if (length(believed) > target->radius * kInside) {
        lock_->onTargetSince = -1;
        return;
    }
    if (lock_->onTargetSince < 0) lock_->onTargetSince = now;
    if (now - lock_->onTargetSince >= model_.settleBeforeShot && now >= fireReadyAt_) {
        fire(hand, now);
    }
}

std::optional<SeenTarget> HumanAim::pick(const std::vector<SeenTarget>& seen) const {
    std::optional<SeenTarget> best;
    const engine::Vec2 from = lock_ ? lock_->offset : engine::Vec2{};
    for (const SeenTarget& target : seen) {
        if (!best || target.urgent > best->urgent ||
            (target.urgent == best->urgent &&
             length(target.offset - from) < length(best->offset - from))) {
            best = target;
        }
    }
    return best;
}

void HumanAim::turn(HumanHand& hand, engine::Vec2 wanted, float seconds, float maxRate) {
    engine::Vec2 step = wanted * std::min(1.0f, seconds / kApproach);
    const float most = maxRate * seconds;
    if (length(step) > most) step = step * (most / length(step));
    const engine::Vec2 counts{step.x / gain_.x + carry_.x, step.y / gain_.y + carry_.y};
    const engine::Vec2 whole{std::trunc(counts.x), std::trunc(counts.y)};
    carry_ = counts - whole;
    if (whole.x == 0 && whole.y == 0) return;
    // Up on the screen is a mouse moved away, which SDL counts as negative.
    hand.nudge(static_cast<int>(whole.x), -static_cast<int>(whole.y));
    pushed_ = whole;
}

void HumanAim::learnGain(const Heading& heading) {
    if (!lastHeading_) return;
    const engine::Vec2 turned{wrapped(heading.yaw - lastHeading_->yaw),
                              heading.pitch - lastHeading_->pitch};
    const auto learn = [](float& gain, float moved, float counts) {
        if (std::abs(counts) < 3) return;
        const float answer = moved / counts;
        if (answer > 1e-4f && answer < kLargestGain) gain = 0.6f * gain + 0.4f * answer;
    };
    learn(gain_.x, turned.x, pushed_.x);
    learn(gain_.y, turned.y, pushed_.y);
}

void HumanAim::sweep(HumanHand& hand, const Heading& heading, double now, float seconds) {
    if (unseenSince_ < 0) unseenSince_ = now;
    if (!sweepCentre_) sweepCentre_ = heading.yaw;
    const float end = *sweepCentre_ + sweepDirection_ * kSweepHalfArc;
    const float left = wrapped(end - heading.yaw);
    if (left * sweepDirection_ <= 0) sweepDirection_ = -sweepDirection_;
    turn(hand, {left, -heading.pitch}, seconds, kSweepRate);
    if (walkUntil_ >= 0 && now >= walkUntil_) {
        hand.key(SDL_SCANCODE_W, false);
        walkUntil_ = -1;
        unseenSince_ = now;
    } else if (walkUntil_ < 0 && now - unseenSince_ >= kWalkAfter) {
        hand.key(SDL_SCANCODE_W, true);
        walkUntil_ = now + kWalkFor;
    }
}

void HumanAim::fire(HumanHand& hand, double now) {
    const float sigma = model_.errorScale * model_.clickJerk;
    hand.nudge(static_cast<int>(std::lround(gaussian(sigma) / gain_.x)),
               static_cast<int>(std::lround(gaussian(sigma) / gain_.y)));
    hand.button(SDL_BUTTON_LEFT, true);
    releaseAt_ = now + 0.06;
    fireReadyAt_ = now + model_.shotInterval;
    ++shots_;
}

}  // namespace app
