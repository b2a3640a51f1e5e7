/*
 * Drives an animal through a loop of picking a random reachable point, travelling there and
 * pausing, until the shared alert turns the loop into flight or a charge. start() looks up what
 * the rest uses and launches move(), which gives the agent its destination; update() then sets
 * speeds and clips, and launches move() again on arrival. The calm walk hangs on isStop, which
 * updateCalm() sets on arrival and move() clears after its wait. The alert is held by the runtime,
 * so one animal raising it changes the branch update() takes in all of them.
 */
#include "opponents/Animal.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "kit/PlayerWeapons.h"
#include "mission/GamePlayController.h"
#include "opponents/KitPlayer.h"
#include "profile/ProfileKeys.h"

namespace game {

namespace {

struct AnimalAlert {
    bool alert = false;
};

// Metres. In a shotgun hunt getPos() swaps 15 for 25 while the player is more than 40 away.
constexpr float kRifleRadius = 30;
constexpr float kShotgunRadius = 15;
constexpr float kShotgunFarRadius = 25;
constexpr float kShotgunFarDistance = 40;
constexpr float kIdleSeconds = 5;
constexpr float kAlertedStepSeconds = 0.1f;
constexpr float kCalmArrival = 5;
constexpr float kAlertedArrival = 2;
constexpr float kReachPlayer = 3;
// An animal with no walkable point around it tries again this often, then gives up and stands.
constexpr double kSearchRetrySeconds = 1;
// Counts failures in a row. Each but the last is followed by a 1 s wait, so an animal gives up
// after about 9 s.
constexpr int kMaxFailedSearches = 10;
constexpr int kWalkableArea = 1;

// Draws from the enclosing cube until a point falls inside the sphere, which keeps the spread
// even. The sphere fills about 52% of the cube, so two draws are enough on average.
engine::Vec3 insideUnitSphere(engine::Random& random) {
    for (;;) {
        const engine::Vec3 v{random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f),
                             random.range(-1.0f, 1.0f)};
        if (v.length() <= 1) return v;
    }
}

float calmSpeed(Animals kind) {
    switch (kind) {
        case Animals::Bear:
        case Animals::Rhino:
            return 1;
        case Animals::Deer:
            return 0.4f;
        case Animals::Rabit:
            return 0.35f;
    }
    // Reached only by a value outside the enum; with no default case the compiler can still warn
    // about an unhandled kind.
    return 1;
}

}  // namespace

bool& Animal::Alert(engine::Runtime& runtime) {
    return runtime.state<AnimalAlert>().alert;
}

std::string Animal::series() const {
    return runtime().preferences().getString(keys::CurrentSeries);
}

void Animal::start() {
    GPC = GamePlayController::find(runtime());
    const std::string current = series();
    // Any other series keeps the radius set on the component.
    if (current == "rifle") walkRadius = kRifleRadius;
    if (current == "shotgun") walkRadius = kShotgunRadius;
    agent = object().getComponent<engine::NavMeshAgent>();
    if (agent) agent->setUpdateRotation(true);
    Alert(runtime()) = false;
    player = runtime().findWithTag("Player");
    anim = object().getComponent<engine::Animation>();
    weapons_ = playerWeaponsOf(mainKitCamera(runtime()));
    if (TypeOfAnimal == Animals::Deer && Skin && !Mats.empty()) {
        Skin->setMaterial(Mats[static_cast<std::size_t>(
            runtime().random().range(0, static_cast<int>(Mats.size())))]);
    }
    // Comes last because move() depends on the player, radius and agent set above.
    startRoutine("move");
}

// Without a series the point is taken around the animal itself; around the world's origin
// every animal of the scene would head for the same place.
engine::Vec3 Animal::getPos() {
    engine::Vec3 v = insideUnitSphere(runtime().random()) * walkRadius;
    const std::string current = series();
    if (current == "shotgun" && player) {
        const float d = engine::distance(player->transform().position(), transform().position());
        runtime().log().debug("Distance : " + std::to_string(d));
        // At 50 m the point is drawn within 25 m of the player, which brings a distant animal
        // closer; at 30 m it is drawn within 15 m of the animal itself. The radius is stored
        // because the sampling below searches with it too.
        if (d > kShotgunFarDistance) {
            walkRadius = kShotgunFarRadius;
            v += player->transform().position();
        } else {
            walkRadius = kShotgunRadius;
            v += transform().position();
        }
    } else {
        v += transform().position();
    }
    v = keptInArea(v);
    const engine::NavHit hit =
        runtime().system<engine::NavigationWorld>().samplePosition(v, walkRadius, kWalkableArea);
    runtime().log().debug("Getting pos again ");
    return hit.position;
}

// Pulls an outside point straight back to the rim, measuring on the ground plane and keeping the
// height. With centre (0,0,0) and radius 10, (30,2,40) is 50 away, is scaled by 0.2 and becomes
// (6,2,8).
engine::Vec3 Animal::keptInArea(engine::Vec3 point) const {
    if (wanderAreaRadius <= 0) return point;
    engine::Vec3 offset = point - wanderCenter;
    offset.y = 0;
    const float length = offset.length();
    if (length <= wanderAreaRadius) return point;
    const engine::Vec3 inside = wanderCenter + offset * (wanderAreaRadius / length);
    return {inside.x, point.y, inside.z};
}

engine::Routine Animal::move() {
    currTarget = getPos();
    if (std::isinf(currTarget.x)) {
        if (++failedSearches_ >= kMaxFailedSearches) {
            runtime().log().warning(object().name() + ": no walkable point within " +
                                    std::to_string(walkRadius) + " m after " +
                                    std::to_string(failedSearches_) + " tries; it stays put");
            co_return;
        }
        co_await engine::seconds(kSearchRetrySeconds);
        // A fresh run draws a new random point, so a retry can succeed where this one failed.
        startRoutine("move");
        co_return;
    }
    failedSearches_ = 0;
    if (agent) agent->setDestination(currTarget);
    auto& random = runtime().random();
    indexOfIdle = random.range(0, static_cast<int>(idleAnim.size()));
    indexOfWalk = random.range(0, static_cast<int>(walkAnim.size()));
    indexOfRun = random.range(0, static_cast<int>(runAnim.size()));
    // The destination is already set, so this wait only delays clearing isStop. A calm animal
    // stands for that time because updateCalm() holds its speed at 0.
    co_await engine::seconds(Alert(runtime()) ? kAlertedStepSeconds : kIdleSeconds);
    isStop = false;
}

void Animal::update() {
    // Runs before the agent check, so an animal without an agent still raises the alert for the
    // others.
    listenForShots();
    if (!agent) return;
    if (Alert(runtime())) {
        updateAlerted();
    } else {
        updateCalm();
    }
}

void Animal::listenForShots() {
    if (firingWeapon(weapons_.get())) Alert(runtime()) = true;
}

void Animal::updateCalm() {
    if (isStop) {
        const std::string& idle = pick(idleAnim, indexOfIdle);
        if (anim && !anim->isPlaying(idle)) {
            anim->setClip(idle);
            anim->crossFade(idle);
        }
        // The high acceleration lets the agent brake sharply to the zero speed.
        agent->setAcceleration(60);
        agent->setSpeed(0);
        return;
    }
    crossFadeTo(pick(walkAnim, indexOfWalk));
    agent->setAcceleration(2);
    agent->setSpeed(calmSpeed(TypeOfAnimal));
    if (agent->remainingDistance() < kCalmArrival) {
        // Latches the arrival; otherwise every frame spent within 5 m would start another move().
        isStop = true;
        startRoutine("move");
    }
}

void Animal::updateAlerted() {
    auto& random = runtime().random();
    const std::string& run = pick(runAnim, indexOfRun);
    if (TypeOfAnimal == Animals::Bear || TypeOfAnimal == Animals::Rhino) {
        agent->setAcceleration(2);
        agent->setSpeed(random.range(3.0f, 6.0f));
        if (isDirectAlert) {
            if (!player) return;
            const engine::Vec3 target = player->transform().position();
            // Renewed each frame because the player moves. The return below keeps a charging
            // animal from picking wander points or fading back to its run clip.
            agent->setDestination(target);
            if (engine::distance(transform().position(), target) < kReachPlayer) {
                agent->setAcceleration(60);
                agent->setSpeed(0);
                // Keeps the mission loss from being reported on each frame while the attack clip
                // plays.
                if (anim && !anim->isPlaying(attackAnim)) {
                    anim->crossFade(attackAnim);
                    if (GPC) GPC->MissionLost();
                }
            }
            return;
        }
        if (anim && !anim->isPlaying(run)) {
            anim->crossFade(run);
            // Tied to the start of the run clip, so the countdown to the charge is not launched
            // anew every frame.
            startRoutine("searchingForShooterDelay");
        }
    } else if (anim && !anim->isPlaying(run)) {
        anim->crossFade(run);
        agent->setAcceleration(2);
        // Drawn when the run clip starts and then kept, unlike the bears' and rhinos' speed, which
        // is redrawn every frame.
        agent->setSpeed(TypeOfAnimal == Animals::Deer ? random.range(2.5f, 3.5f)
                                                      : random.range(0.5f, 1.5f));
    }
    if (agent->remainingDistance() < kAlertedArrival) startRoutine("move");
}

engine::Routine Animal::searchingForShooterDelay() {
    co_await engine::seconds(runtime().random().range(5, 15));
    isDirectAlert = true;
}

void Animal::crossFadeTo(const std::string& clip) {
    if (anim && !anim->isPlaying(clip)) anim->crossFade(clip);
}

// An empty list has no valid index, so the range check must come before the access. The fallback
// is static because the caller receives a reference that has to outlive the call.
const std::string& Animal::pick(const std::vector<std::string>& clips, int index) const {
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(clips.size())) return none;
    return clips[static_cast<std::size_t>(index)];
}

const engine::Methods& Animal::methods() const {
    static const engine::Methods table{
        engine::method("move", &Animal::move),
        engine::method("searchingForShooterDelay", &Animal::searchingForShooterDelay),
    };
    return table;
}

}  // namespace game
