/*
 * Runs a hostage from the player's first shot to the failed mission. That shot starts a countdown
 * to the guard's shot, and death can arrive in two ways: lateUpdate sees the hit points run out,
 * or ApplyDamage and HostageDeath start timed routines that raise checkdeath for update to act on.
 * Both ways end in reportDeath, and isdead keeps them from reporting twice. Walking is separate:
 * ChangePoints picks the entry point, then Patrolling, which update does not call, must be called
 * repeatedly to notice arrivals.
 */
#include "opponents/HostageControll.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "hud/UIController.h"
#include "kit/PlayerWeapons.h"
#include "mission/GameManager.h"
#include "opponents/CharacterDamage.h"
#include "opponents/KitPlayer.h"
#include "opponents/NPCAttack.h"
#include "opponents/RouteWalk.h"
#include "opponents/WaypointGroup.h"

namespace game {

namespace {
// The two delays add up after ApplyDamage: 0.5 s until the fall, then 0.1 s more, so the report
// comes about 0.6 s after the call. HostageDeath waits only the 0.1 s.
constexpr double kDeathDelay = 0.5;
constexpr double kReportDelay = 0.1;
}  // namespace

void HostageControll::start() {
    PlayerWeaponsComponent = playerWeaponsOf(mainKitCamera(runtime()));
    myTransform = &transform();
    audiosource = object().getComponent<engine::AudioSource>();
}

void HostageControll::update() {
    hearShots();
    if (checkdeath && !isdead) reportDeath();
}

// Any shot counts, silenced or not: the hostage sees it.
void HostageControll::hearShots() {
    // isFire latches on the first shot, so the countdown is started once and later shots neither
    // restart nor shorten it.
    if (isFire || !firingWeapon(PlayerWeaponsComponent.get())) return;
    runtime().log().info("Attacking");
    isFire = true;
    if (EnemyAnimatorComponent) EnemyAnimatorComponent->setBool("isSniper", true);
    if (audiosource && Help && audiosource->isActiveAndEnabled()) {
        audiosource->setClip(Help);
        audiosource->play();
    }
    invoke("Fire", HostageKillTime);
}

// A hostage killed by a shot is removed at the end of this frame, before any routine of its
// own could report the death later, so that death is reported at once.
void HostageControll::lateUpdate() {
    // A hostage without a damage receiver is left alone here; its death can then come only through
    // the timed routines.
    if (isdead || !checkdamage || checkdamage->hitPoints > 0) return;
    dieNow();
    reportDeath();
}

void HostageControll::reportDeath() {
    if (audiosource && Death && audiosource->isActiveAndEnabled()) {
        audiosource->setClip(Death);
        audiosource->play();
    }
    // Clears any looping, so that the death clip does not repeat.
    if (audiosource) audiosource->setLoop(false);
    isdead = true;
    runtime().log().info("GameOverCall Hostage");
    if (UIController* ui = UIController::Instance(runtime())) ui->GameFailUI();
}

// Settles the countdown by the state at that moment. With no damage receiver left only the sound
// stops; a living hostage is shot at while the game is on; in the remaining cases the type becomes
// Run, which is what Patrolling requires.
void HostageControll::Fire() {
    const GameManager* board = GameManager::Instance(runtime());
    const bool gameOver = board && board->isGameOver;
    if (!checkdamage) {
        if (audiosource) audiosource->stop();
    } else if (checkdamage->hitPoints > 0 && !gameOver) {
        if (EnemyAttack) EnemyAttack->FireNew();
    } else {
        hostageType = HostageType::Run;
    }
    cancelInvokes();
}

void HostageControll::ApplyDamage() {
    startRoutine(WaitBeforeDeath());
}

engine::Routine HostageControll::WaitBeforeDeath() {
    co_await engine::seconds(kDeathDelay);
    setBool("Death", true);
    // The agent is switched off so that it no longer steers the fallen hostage.
    if (agent) agent->setEnabled(false);
    if (GameManager* board = GameManager::Instance(runtime())) board->isHostage = true;
    startRoutine(GameOverCall());
}

void HostageControll::HostageDeath() {
    dieNow();
    startRoutine(GameOverCall());
}

void HostageControll::dieNow() {
    setBool("Death", true);
    if (audiosource) audiosource->setLoop(false);
    if (agent) agent->setEnabled(false);
    if (GameManager* board = GameManager::Instance(runtime())) board->isHostage = true;
}

// Each call starts another wait; isdead keeps the report to one.
engine::Routine HostageControll::GameOverCall() {
    co_await engine::seconds(kReportDelay);
    checkdeath = true;
}

void HostageControll::ChangePoints() {
    setBool("isRun", true);
    // The one-based number becomes an index: firstWaypoint 1 asks for point 0. Without a route or
    // a point the hostage gets no destination.
    engine::Object* entry = Patrolwaypoint ? Patrolwaypoint->point(firstWaypoint - 1) : nullptr;
    if (!entry) return;
    curWayPoint = entry;
    // Set before TravelToPoint, which passes speedAmt on with the destination.
    speedAmt = WalkSpeed;
    TravelToPoint(entry->transform().position());
}

void HostageControll::TravelToPoint(engine::Vec3 position) {
    headFor(agent.get(), position, speedAmt);
    if (isAttacked) setBool("isRun", true);
}

// Needs a current point, normally from ChangePoints, and does nothing until the hostage is within
// pickNextDestDist of it.
void HostageControll::Patrolling() {
    if (hostageType != HostageType::Run || !Patrolwaypoint || !curWayPoint) return;
    if (!reachWaypoint(*Patrolwaypoint, *curWayPoint, transform().position(), pickNextDestDist,
                       isNextPointAssigned, waypointNumber)) {
        return;
    }
    if (Patrolwaypoint->points().size() == 1) speedAmt = 0.01f;
    // Stopped by name first, so that only one pause runs at a time; two would each pick a point
    // and skip part of the route.
    stopRoutines("WaitAfterReachingTarget");
    startRoutine("WaitAfterReachingTarget", WaitAfterReachingTarget());
}

// A hostage walking the second route keeps heading for the same point of the first.
engine::Routine HostageControll::WaitAfterReachingTarget() {
    runtime().log().info("Reached on target");
    if (isAttacked) {
        curWayPointAttack = PickNextWaypoint(AttackWaypoint.get(), waypointNumber);
    } else {
        curWayPoint = PickNextWaypoint(Patrolwaypoint.get(), waypointNumber);
        // Holds the hostage still during the pause. speedAmt is untouched, so TravelToPoint can
        // hand the walking speed over again afterwards.
        if (agent) agent->setSpeed(0);
    }
    co_await engine::seconds(WaitonTarget);
    if (curWayPoint) TravelToPoint(curWayPoint->transform().position());
}

engine::Object* HostageControll::PickNextWaypoint(WaypointGroup* waypoints, int curWaypointNumber) {
    // countBackwards keeps the walking direction between calls. A null result stored in
    // curWayPoint ends the walk, since Patrolling then returns early.
    return waypoints ? waypoints->nextBackAndForth(curWaypointNumber, countBackwards) : nullptr;
}

void HostageControll::setBool(const char* name, bool value) const {
    if (AnimatorComponent) AnimatorComponent->setBool(name, value);
}

const engine::Methods& HostageControll::methods() const {
    // Delayed calls find their method by these names, such as "Fire" in hearShots, so both
    // spellings must agree.
    static const engine::Methods table{
        engine::method("Fire", &HostageControll::Fire),
        engine::method("Patrolling", &HostageControll::Patrolling),
        engine::method("ApplyDamage", &HostageControll::ApplyDamage),
        engine::method("HostageDeath", &HostageControll::HostageDeath),
        engine::method("ChangePoints", &HostageControll::ChangePoints),
        engine::method("WaitAfterReachingTarget", &HostageControll::WaitAfterReachingTarget),
    };
    return table;
}

}  // namespace game
