/*
 * Drives one enemy: it patrols or holds its post until alerted, then attacks in a way that depends
 * on its type. Outside a briefing, update picks patrol or attack, listens for shots and answers
 * hits and the game manager's requests. Reaching a waypoint starts a pause routine that chooses
 * the next point, waits, opens fire if alerted and sends the agent on. The flags isAttacked,
 * ChangePoints and isFire carry an alert between these steps. Snipers instead sweep, draw a laser
 * and shoot from their own routine, while static enemies and hostage guards shoot through delayed
 * calls.
 */
#include "opponents/AIController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "kit/CameraControl.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerWeapons.h"
#include "mission/GameManager.h"
#include "opponents/CharacterDamage.h"
#include "opponents/KitPlayer.h"
#include "opponents/NPCAttack.h"
#include "opponents/RouteWalk.h"
#include "opponents/WaypointGroup.h"

namespace game {

namespace {
constexpr float kInjuredSpeedShare = 0.5f;
constexpr float kLaserStartWidth = 0.08f;
constexpr float kAlertedLaserWidth = 0.01f;
constexpr float kSweepingLaserWidth = 0.05f;
// Degrees per frame of the sniper's sweep.
constexpr float kSweepStep = 0.3f;
constexpr double kSweepHold = 2;
constexpr double kFirstShotDelay = 1;
constexpr double kSniperAim = 2;
constexpr std::string_view kPauseRoutine = "WaitAfterReachingTarget";
constexpr double kPauseFirstWait = 1;
// A soldier already facing its target to within this angle stays as it is: turning after every
// small step of the player would move its collider in physics each frame for nothing to see.
constexpr float kTurnDegrees = 1;
const float kFacingCos = std::cos(kTurnDegrees * engine::kDegToRad);

enum class Sweep { Stop, Left, Right };
// What the sweep does after each hold; then the pattern starts again.
constexpr Sweep kSweepPattern[] = {Sweep::Stop, Sweep::Left,  Sweep::Stop, Sweep::Left,
                                   Sweep::Stop, Sweep::Right, Sweep::Stop};

bool walksRoutes(EnemyType type) {
    return type == EnemyType::Attacking || type == EnemyType::MoveLeftRight;
}
}  // namespace

void AIController::onEnable() {
    myTransform = &transform();
    damage_ = object().getComponent<CharacterDamage>();
    enterPatrolRoute();
    if (enemytype == EnemyType::Sniper) {
        // A sweep still running is stopped first, so that two of them never set the rotation flags
        // against each other.
        stopRoutines("SetRotationEnemy");
        startRoutine("SetRotationEnemy", SetRotationEnemy());
    } else if (enemytype == EnemyType::Static) {
        setBool("isSniper", false);
    }
}

void AIController::start() {
    enterPatrolRoute();
    if (walksRoutes(enemytype)) setBool("isSniper", false);
    if (enemytype == EnemyType::Sniper) {
        addLaser();
        setBool("isSniper", false);
    }
    if (!HitMark) HitMark = runtime().findWithTag("HitMark");
    findPlayer();
    audiosource = object().getComponent<engine::AudioSource>();
    EnemyAttack = object().getComponent<NPCAttack>();
    // The reference for unhurt: any other number of hit points later counts as injured.
    if (damage_) Damage = damage_->hitPoints;
}

void AIController::enterPatrolRoute() {
    if (!walksRoutes(enemytype) || !Patrolwaypoint) return;
    // firstWaypoint counts from 1 and the points from 0, so a value of 1 gives point 0.
    engine::Object* entry = Patrolwaypoint->point(firstWaypoint - 1);
    if (!entry) return;
    curWayPoint = entry;
    speedAmt = WalkSpeed;
    TravelToPoint(entry->transform().position());
}

void AIController::addLaser() {
    auto& line = object().addComponent<engine::LineRenderer>();
    line.setMaterial(engine::makeMaterial("Particles/Additive"));
    line.setColors(c1, c2);
    line.setWidth(kLaserStartWidth, kLaserStartWidth);
    // A negative length would wrap to a huge count in the unsigned conversion, hence the floor of
    // 0.
    line.setPositionCount(static_cast<std::size_t>(std::max(0, lengthOfLineRenderer)));
    laser_ = line;
}

void AIController::findPlayer() {
    camera_ = mainKitCamera(runtime());
    PlayerWeaponsComponent = playerWeaponsOf(camera_.get());
    fpsplayer = runtime().findObjectOfType<kit::FPSPlayer>();
}

void AIController::update() {
    GameManager* board = GameManager::Instance(runtime());
    // The briefing suspends everything below, so a hit noted in hitPending waits until it closes.
    if (board && board->inBriefing) {
        holdForBriefing();
        return;
    }
    if (heldForBriefing_) resumeAfterBriefing();
    if (!isHit) {
        // The route change comes before the arrival test, which then already works with the new
        // point. An alert raised further down in this update is taken up here in the next one.
        enterRequestedRoute();
        if (isAttacked) {
            Attack();
        } else {
            Patrolling();
        }
        listenForShots();
        if (isLookAt && enemytype != EnemyType::Sniper && enemytype != EnemyType::Hostages) {
            lookAtTarget();
        }
        if (enemytype == EnemyType::Sniper) DrawLine();
    }
    if (board) startHostageCountdown(*board);
    if (board) answerHostageFireRequest(*board);
    reactToHit(board);
    if (board) alertAtStart(*board);
}

// The enemy stands where it is until the briefing closes, then goes on where it was heading.
void AIController::holdForBriefing() {
    // Only an agent that was moving is marked as held, so the end of the briefing does not set off
    // one that had already stopped.
    if (heldForBriefing_ || !agent || agent->isStopped()) return;
    heldForBriefing_ = true;
    agent->stop();
    setFloat("Speed", 0);
}

void AIController::resumeAfterBriefing() {
    heldForBriefing_ = false;
    if (agent) agent->resume();
    setFloat("Speed", 1);
}

void AIController::enterRequestedRoute() {
    if (!ChangePoints) return;
    ChangePoints = false;
    if (isAttacked) {
        speedAmt = RunSpeed;
        ChangeWaypoints(AttackWaypoint.get());
        waypointNumber = 0;
    } else {
        ChangeWaypoints(Patrolwaypoint.get());
        speedAmt = WalkSpeed;
        waypointNumber = 1;
    }
}

// Every enemy listens for itself, so one shot alerts them all in the same frame.
void AIController::listenForShots() {
    const GameManager* board = GameManager::Instance(runtime());
    if (!firingWeapon(PlayerWeaponsComponent.get()) || (board && board->isNoise)) return;
    // While isFire is set, further shots only play the cue, so they do not restart the route or
    // the sniper's attack.
    if (!isFire) {
        becomeAlerted();
        isSniperFire = true;
    }
    playAttackCue();
}

// Shared by the alerts from sound, from a hit and at the start. Route walkers only get their flags
// here and enter the attack route in a later update; hostage guards and static enemies begin their
// attack at once. A sniper also needs isSniperFire, which the sound and hit callers set
// themselves.
void AIController::becomeAlerted() {
    isAttacked = true;
    ChangePoints = true;
    isFire = true;
    if (enemytype == EnemyType::MoveLeftRight) {
        setBool("isRun", true);
    } else if (enemytype == EnemyType::Hostages) {
        AttackedOfHostage();
    } else if (enemytype == EnemyType::Static) {
        AttackedOfStatic();
    }
}

void AIController::lookAtTarget() {
    engine::Object* target = nullptr;
    if (isAttackingHostage) {
        target = EnemyAttack ? EnemyAttack->Hostages.get() : nullptr;
    } else {
        target = camera_ ? camera_->TargetPos.get() : nullptr;
    }
    if (!target) return;
    const engine::Vec3 way = target->transform().position() - transform().position();
    const float length = way.length();
    // The vector is not normalised, so the cosine limit is scaled by its length instead: at 10
    // units the dot product must reach about 9.998 to count as facing. A distance near zero gives
    // no usable direction and is left out.
    if (length <= 1e-4f || engine::dot(transform().forward(), way) >= kFacingCos * length) return;
    transform().lookAt(target->transform().position());
}

// The first hostage guard to see the start signal takes it.
void AIController::startHostageCountdown(GameManager& board) {
    const LevelManager* layout = board.currentLayout();
    if (!layout || !layout->isTimeBase || enemytype != EnemyType::Hostages) return;
    // Taking the signal uses it up, so the layout and type tests come first; otherwise an enemy of
    // another type could swallow it.
    if (!GameManager::take(board.StartHostageTime)) return;
    startRoutine(StartTimer());
}

void AIController::answerHostageFireRequest(GameManager& board) {
    // The type test stands first so that a sniper leaves the request for another enemy.
    if (enemytype == EnemyType::Sniper || !GameManager::take(board.FiretheHostage)) return;
    runtime().log().info("Hostage Fire");
    if (EnemyAttack) EnemyAttack->FireNew();
}

// A silenced weapon alerts nobody by its sound, but an enemy that is hit knows it is under fire.
void AIController::reactToHit(GameManager* board) {
    if (!hitPending) return;
    // This mark and the damage component's own flag are both cleared before the reaction, so one
    // hit is answered once.
    hitPending = false;
    if (!damage_ || !damage_->isEnemyHit) return;
    damage_->isEnemyHit = false;
    if (unhurt()) {
        setBool("isRun", true);
    } else {
        setBool("isRun", false);
        setBool("isSniper", false);
        setBool("isInjuredRun", true);
        speedAmt = RunSpeed * kInjuredSpeedShare;
        setSpeed(speedAmt);
    }
    if (board && board->isNoise && !isFire) {
        becomeAlerted();
        isSniperFire = true;
    }
}

void AIController::alertAtStart(GameManager& board) {
    if (!AlertAtStart || !GameManager::take(board.isReachedBack)) return;
    runtime().log().info("Alert At Start");
    AlertAtStart = false;
    becomeAlerted();
}

void AIController::Patrolling() {
    arriveAt(Patrolwaypoint.get(), curWayPoint, isNextPointAssigned, 1);
}

void AIController::Attack() {
    arriveAt(AttackWaypoint.get(), curWayPointAttack, isNextPointAssignedAttack, RunSpeed);
}

// While the enemy stands at its point the pause restarts every frame, until the pause picks
// another point or the enemy leaves.
void AIController::arriveAt(WaypointGroup* route, const engine::Ref<engine::Object>& point,
                            bool& latch, float singlePointSpeed) {
    if (!walksRoutes(enemytype) || !route || !point) return;
    if (!reachWaypoint(*route, *point, transform().position(), pickNextDestDist, latch,
                       waypointNumber)) {
        return;
    }
    if (pointCount(route) == 1) speedAmt = singlePointSpeed;
    restartPause();
}

// Standing at its point the enemy starts its pause over every frame. A pause still in its first
// wait that starts over runs its first steps again and waits anew, and comes last in the order
// of routines: the running routine does just that instead of being replaced by a new one.
void AIController::restartPause() {
    // An end time of zero or more means the routine is in its movable first wait. An alerted enemy
    // with isCheckforPostion waits a fixed time instead, so it takes the full restart below.
    const bool inFirstWait = pauseWaitEnds_ >= 0 && !(isAttacked && isCheckforPostion);
    if (inFirstWait && requeueRoutine(kPauseRoutine)) {
        beginPause();
        // A pause requeued at 12.0 s now ends its first wait at 13.0 s, whatever was left of the
        // old one.
        pauseWaitEnds_ = runtime().time().time + kPauseFirstWait;
        return;
    }
    stopRoutines(kPauseRoutine);
    startRoutine(kPauseRoutine, WaitAfterReachingTarget());
}

// The first steps of a pause, run by the routine itself and again by restartPause, so possibly
// once per frame. They choose the next point and halt the enemy; sending it on is left to the
// routine, after its waits.
void AIController::beginPause() {
    playFiringSound();
    WaypointGroup* route = isAttacked ? AttackWaypoint.get() : Patrolwaypoint.get();
    const bool last = waypointNumber + 1 == pointCount(route);
    if (isAttacked) {
        pauseOnAttackRoute(last);
        StopAnimations();
        setSpeed(0);
        return;
    }
    // HideEnemy sets isHide as its first step, so arriving at the last point again does not start
    // a second hide routine.
    if (last && enemytype == EnemyType::MoveLeftRight && !isHide) {
        startRoutine(HideEnemy());
    } else if (!last) {
        curWayPoint = PickNextWaypoint(Patrolwaypoint.get(), waypointNumber);
    }
    setSpeed(0);
    StopAnimations();
}

engine::Routine AIController::WaitAfterReachingTarget() {
    // A pause stopped midway leaves its end time behind; clearing it keeps restartPause from
    // taking this new one for a pause already in its first wait.
    pauseWaitEnds_ = kNoPauseWait;
    beginPause();
    if (isAttacked && isCheckforPostion) {
        runtime().log().info({"WaitAfterReachingTarget = ", std::to_string(waypointNumber)});
        co_await engine::seconds(1);
        // Switching the object off ends this routine too.
        object().setActive(false);
        co_await engine::seconds(1);
    } else {
        // The same wait as seconds(kPauseFirstWait), with an end that restartPause can move.
        pauseWaitEnds_ = runtime().time().time + kPauseFirstWait;
        // The condition reads pauseWaitEnds_ anew at each check, which is what lets a later end
        // time prolong the wait.
        co_await engine::until([this] { return runtime().time().time >= pauseWaitEnds_; });
        pauseWaitEnds_ = kNoPauseWait;
    }
    setFloat("WalkAngle", 0);
    setFloat("Speed", 0);
    // Ends shots still scheduled from an earlier stop before Firing sets up new ones; without this
    // the two series would overlap.
    cancelInvokes();
    if (isAttacked) {
        Firing();
        // The repeated shots go on during this wait, and the cancelInvokes after it ends them.
        co_await engine::seconds(Attacktime);
        playAttackCue();
    } else {
        co_await engine::seconds(WaitonTarget);
    }
    cancelInvokes();
    isLookAt = false;
    setBool("IsAware", false);
    setBool("isShooting", false);
    // An alert may have come during the waits, so the route to follow is chosen only now.
    const engine::Ref<engine::Object>& next = isAttacked ? curWayPointAttack : curWayPoint;
    if (next) TravelToPoint(next->transform().position());
}

// A MoveLeftRight enemy moves on from point to point and hides at the last one. The other walking
// type picks a next point at each stop, the last included, and takes a cover stance there.
void AIController::pauseOnAttackRoute(bool last) {
    if (last && enemytype == EnemyType::MoveLeftRight && !isHide) {
        startRoutine(HideEnemy());
    } else if (enemytype != EnemyType::MoveLeftRight) {
        curWayPointAttack = PickNextWaypoint(AttackWaypoint.get(), waypointNumber);
        takeCoverStance();
    } else if (!last) {
        curWayPointAttack = PickNextWaypoint(AttackWaypoint.get(), waypointNumber);
    }
}

// Two stops in three are crouched, when the enemy may crouch; else it aims standing.
void AIController::takeCoverStance() {
    // The upper end is excluded, so the draw is 1, 2 or 3, and 1 or 2 means crouched.
    const bool crouch = runtime().random().range(1, 4) < 3;
    setBool("IsAware", !crouch);
    if (CanCrouched) {
        setBool("isCrouch", crouch);
    } else {
        setBool("isSniper", true);
        setBool("IsAware", true);
    }
    isLookAt = true;
    isCrouched = crouch;
}

void AIController::ChangeWaypoints(WaypointGroup* waypoints) {
    if (!walksRoutes(enemytype) || !waypoints) return;
    engine::Object* entry = waypoints->point(firstWaypoint - 1);
    if (!entry) return;
    curWayPointAttack = entry;
    TravelToPoint(entry->transform().position());
}

engine::Object* AIController::PickNextWaypoint(WaypointGroup* waypoints, int curWaypointNumber) {
    return waypoints ? waypoints->nextBackAndForth(curWaypointNumber, countBackwards) : nullptr;
}

void AIController::TravelToPoint(engine::Vec3 position) {
    headFor(agent.get(), position, speedAmt);
    setFloat("Speed", 1);
    if (!isAttacked || enemytype == EnemyType::MoveLeftRight) return;
    setBool("IsAware", true);
    if (unhurt()) {
        setBool("isRun", true);
    } else {
        setBool("isInjuredRun", true);
        // headFor was already given the old speedAmt, so the reduced speed is sent to the agent
        // separately; a RunSpeed of 4 gives 2.
        speedAmt = RunSpeed * kInjuredSpeedShare;
        setSpeed(speedAmt);
    }
}

// Soldiers alerted in the same frame do not all fire in the same frame: each keeps its own
// point in the fire interval, drawn once from the seeded generator, so a volley is spread over
// the interval (for the player's ears and for the frame's cost).
void AIController::Firing() {
    // A negative offset means none has been drawn yet; later calls reuse the drawn one.
    if (fireOffset_ < 0) fireOffset_ = runtime().random().value();
    // With an interval of 2 s and an offset of 0.25 the first shot comes after 1 + 0.25 * 2 = 1.5
    // s, and the next ones follow every 2 s until cancelled.
    invokeRepeating("Fire", kFirstShotDelay + fireOffset_ * EnemyFireRate, EnemyFireRate);
}

// Only an alerted enemy fires; the countdown of a timed hostage level ends in the guard's shot
// whether or not it was alerted (StartTimer).
void AIController::Fire() {
    if (isAttacked) shoot();
}

// The common end of Fire and the hostage countdown. Once the player is dead or the game is over no
// shot is made, and a MoveLeftRight enemy makes none from here at all; in these cases its audio
// source is switched off instead.
void AIController::shoot() {
    setBool("IsAware", true);
    const bool playerDown = fpsplayer && fpsplayer->dead();
    if (playerDown || gameOver() || enemytype == EnemyType::MoveLeftRight) {
        if (audiosource) audiosource->setEnabled(false);
        return;
    }
    if (EnemyAttack) EnemyAttack->FireNew();
}

void AIController::StopAnimations() {
    setBool("IsAware", false);
    setFloat("Speed", 0);
    setBool("isRun", false);
    setBool("isInjuredRun", false);
}

void AIController::AttackedOfStatic() {
    isLookAt = true;
    StopAnimations();
    // An enemy that threatens a hostage fires one delayed shot, as a hostage guard does, instead
    // of the repeated fire below.
    if (isAttackingHostage) {
        AttackedOfHostage();
        return;
    }
    if (CanCrouched) setBool("isCrouch", true);
    setBool("IsAware", false);
    isCrouched = true;
    Firing();
}

void AIController::AttackedOfHostage() {
    isLookAt = true;
    StopAnimations();
    setBool("isSniper", true);
    invoke("Fire", HostageFireTime);
}

engine::Routine AIController::StartTimer() {
    runtime().log().info("Timer Start");
    co_await engine::seconds(1);
    GameManager* board = GameManager::Instance(runtime());
    if (!board) co_return;
    // Each run counts one second on the board and then starts the next run. From 0 with a
    // TimerCount of 30, the routine restarts itself 29 times and the guard shoots in the 30th run.
    board->StartTime += 1;
    const LevelManager* layout = board->currentLayout();
    if (layout && board->StartTime < layout->TimerCount) {
        startRoutine(StartTimer());
    } else {
        shoot();
    }
}

// Besides placing the laser, this turns the sweep and starts the sniper's attack. The beam runs to
// the shot point while sweeping and, drawn thinner, to the hit mark once alerted.
void AIController::DrawLine() {
    setBool("IsAware", true);
    setBool("isSniper", true);
    if (laser_) {
        const engine::Object* origin = EnemyAttack ? EnemyAttack->LaserOrigin.get() : nullptr;
        const engine::Object* end =
            isAttacked ? HitMark.get() : (EnemyAttack ? EnemyAttack->ShotPoint.get() : nullptr);
        const float width = isAttacked ? kAlertedLaserWidth : kSweepingLaserWidth;
        laser_->setPositionCount(2);
        laser_->setWidth(width, width);
        if (origin && end) {
            laser_->setPositions({origin->transform().position(), end->transform().position()});
        }
    }
    if (isAttacked) {
        isLookAt = true;
    } else {
        RotateEnemy();
    }
    if (!isSniperFire) return;
    // Cleared at once so that the following frames do not restart the attack. SniperAttack sets it
    // again after its shot, which begins the next round: with a FireTimeforSniper of 3 s, shots
    // come about 5 s apart.
    isSniperFire = false;
    stopRoutines("SniperAttack");
    startRoutine("SniperAttack", SniperAttack(FireTimeforSniper));
}

// One step per frame, whatever the frame time.
void AIController::RotateEnemy() {
    // Equal flags mean standing still. At 60 frames a second, a 2 s hold turns the sniper by 120 *
    // 0.3 = 36 degrees.
    if (RotateRight == RotateLeft) return;
    const float step = RotateRight ? kSweepStep : -kSweepStep;
    transform().setRotation(engine::Quat::angleAxis(step, engine::Vec3::up()) *
                            transform().rotation());
}

engine::Routine AIController::SetRotationEnemy() {
    for (Sweep next : kSweepPattern) {
        // The hold comes before the change, so each state lasts through the following hold, and
        // the closing Stop through the first hold of the next round. One round takes 7 * 2 = 14 s.
        co_await engine::seconds(kSweepHold);
        RotateRight = next == Sweep::Right;
        RotateLeft = next == Sweep::Left;
    }
    startRoutine("SetRotationEnemy", SetRotationEnemy());
}

engine::Routine AIController::SniperAttack(float wait) {
    runtime().log().info("Co-routine Called");
    co_await engine::seconds(wait);
    isAttacked = true;
    isLookAt = true;
    co_await engine::seconds(kSniperAim);
    // Tested after both waits, since the game may have ended meanwhile. Leaving here also keeps
    // isSniperFire cleared, so this routine brings about no further attack.
    if (gameOver()) co_return;
    if (EnemyAttack) EnemyAttack->FireNew();
    isSniperFire = true;
}

engine::Routine AIController::HideEnemy() {
    isHide = true;
    co_await engine::seconds(CoverInTime);
    setBool("Hide", true);
    if (agent) agent->stop();
    if (AnimatorComponent) AnimatorComponent->setApplyRootMotion(true);
    co_await engine::seconds(CoverOutTime);
    // The cycle repeats itself while isHide stays set, which keeps beginPause and
    // pauseOnAttackRoute from adding another one.
    startRoutine(HideEnemy());
}

void AIController::playAttackCue() {
    if (AttackSounds.empty() || gameOver() || !AttackSoundsClips) return;
    const int pick = runtime().random().range(0, static_cast<int>(AttackSounds.size()));
    AttackSoundsClips->setClip(AttackSounds[static_cast<std::size_t>(pick)]);
    AttackSoundsClips->setEnabled(true);
    AttackSoundsClips->play();
}

// A clip still sounding is not cut short: an enemy standing at its last point reaches it
// again every frame.
void AIController::playFiringSound() {
    if (FiringSounds.empty() || gameOver() || !audiosource) return;
    // A source that shoot has switched off is passed over here and stays silent.
    if (!audiosource->isActiveAndEnabled() || audiosource->isPlaying()) return;
    const int pick = runtime().random().range(0, static_cast<int>(FiringSounds.size()));
    audiosource->setClip(FiringSounds[static_cast<std::size_t>(pick)]);
    audiosource->play();
}

void AIController::setSpeed(float speed) {
    if (agent) agent->setSpeed(speed);
}

bool AIController::unhurt() const {
    return !damage_ || damage_->hitPoints == Damage;
}

bool AIController::gameOver() const {
    const GameManager* board = GameManager::Instance(runtime());
    return board && board->isGameOver;
}

void AIController::setBool(const char* name, bool value) const {
    if (AnimatorComponent) AnimatorComponent->setBool(name, value);
}

void AIController::setFloat(const char* name, float value) const {
    if (AnimatorComponent) AnimatorComponent->setFloat(name, value);
}

int AIController::pointCount(WaypointGroup* route) const {
    return route ? static_cast<int>(route->points().size()) : 0;
}

const engine::Methods& AIController::methods() const {
    static const engine::Methods table{
        engine::method("StartTimer", &AIController::StartTimer),
        engine::method("FindNearestPoint", &AIController::FindNearestPoint),
        engine::method("Patrolling", &AIController::Patrolling),
        engine::method("Attack", &AIController::Attack),
        engine::method("HealtCheck", &AIController::HealtCheck),
        engine::method("AttackedOfStatic", &AIController::AttackedOfStatic),
        engine::method("AttackedOfHostage", &AIController::AttackedOfHostage),
        engine::method("Firing", &AIController::Firing),
        engine::method("StopAnimations", &AIController::StopAnimations),
        engine::method("SniperAttack", &AIController::SniperAttack),
        engine::method("SetRotationEnemy", &AIController::SetRotationEnemy),
        engine::method("WaitAfterReachingTarget", &AIController::WaitAfterReachingTarget),
        engine::method("Fire", &AIController::Fire),
    };
    return table;
}

}  // namespace game
