#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "mission/CampaignParts.h"
#include "opponents/EnemyType.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
class LineRenderer;
class NavMeshAgent;
}  // namespace engine

namespace kit {
class CameraControl;
class FPSPlayer;
class PlayerWeapons;
}  // namespace kit

namespace game {

class CharacterDamage;
class GameManager;
class NPCAttack;
class WaypointGroup;

// The AI of one enemy soldier. It walks the patrol route; the player's first shot that is not
// silenced alerts every enemy of the scene in the same frame; alerted enemies run their attack
// route back and forth and fire from each stop, or crouch and fire, sweep a sniper's laser,
// or threaten and shoot a hostage. It never decides a death: the enemy's CharacterDamage does.
//
// Sits next to a NavMeshAgent, an Animator, an NPCAttack (its gun), a CharacterDamage and an
// AudioSource. Switching it off and on again (the briefing's end, the reinforcement wave)
// sends it back onto its patrol route; its flags keep their values.
class AIController : public EnemyBrain {
public:
    // What every frame's update reads comes first, together, so that a frame reads few of the
    // component's cache lines: the soldiers' frames are bound by memory, not by arithmetic.
    EnemyType enemytype = EnemyType::Attacking;
    // Alerted; never cleared.
    bool isAttacked = false;
    // Enter the route of the current state next frame.
    bool ChangePoints = false;
    // The alert has been handled; never cleared.
    bool isFire = false;
    // While set the enemy neither moves, listens nor aims.
    bool isHit = false;
    // Face the target every frame.
    bool isLookAt = false;
    // For checking routes: an alerted enemy logs each point it reaches and switches itself off.
    bool isCheckforPostion = false;
    bool isNextPointAssigned = true;
    bool isNextPointAssignedAttack = true;
    // Alerted by the level manager's start signal (isReachedBack) instead of by a shot.
    bool AlertAtStart = false;
    // The damage receiver was hit since the last frame: told by it, so that a frame without a
    // hit reads the receiver's memory not at all.
    bool hitPending = false;
    // Aim at the guarded hostage instead of the player.
    bool isAttackingHostage = false;
    int waypointNumber = 0;
    // Arrival radius around a route point, metres.
    float pickNextDestDist = 1;
    // Speed handed to the agent by the next travel order.
    float speedAmt = 1;
    // Agent speeds on the attack route (half of it while injured) and the patrol route.
    float RunSpeed = 1;
    float WalkSpeed = 1;
    engine::Ref<WaypointGroup> Patrolwaypoint;
    engine::Ref<WaypointGroup> AttackWaypoint;
    engine::Ref<engine::Object> curWayPoint;
    engine::Ref<engine::Object> curWayPointAttack;
    engine::Ref<kit::PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<engine::AudioSource> AttackSoundsClips;
    // One is played on AttackSoundsClips as the attack cue.
    std::vector<engine::AudioClipPtr> AttackSounds;

private:
    engine::Ref<NPCAttack> EnemyAttack;
    engine::Ref<CharacterDamage> damage_;
    engine::Ref<kit::CameraControl> camera_;
    // When the running pause's first wait ends, scene time; kNoPauseWait outside that wait.
    static constexpr double kNoPauseWait = -1;
    double pauseWaitEnds_ = kNoPauseWait;

public:
    engine::Ref<engine::Animator> AnimatorComponent;
    // Not read: the enemy's hit points live in its CharacterDamage.
    float HitPoint = 200;
    // Pause at a patrol point, and at an attack point while firing, seconds.
    float WaitonTarget = 1;
    float Attacktime = 8.2f;
    engine::Ref<engine::NavMeshAgent> agent;
    // One-based point at which a route is entered.
    int firstWaypoint = 1;
    engine::Transform* myTransform = nullptr;
    engine::Ref<engine::Image> HealthBar;
    bool CanFire = false;
    float FireTime = 0;
    // Seconds between shots while firing from a stop.
    float EnemyFireRate = 1.5f;
    int Burst = 0;
    // One is played on the enemy's own source at every route point.
    std::vector<engine::AudioClipPtr> FiringSounds;
    engine::AudioClipPtr SniperFireSound;
    engine::Ref<kit::FPSPlayer> fpsplayer;
    // The sniper laser fades from c1 to c2.
    engine::Color c1{1, 0.9215686f, 0.0156863f, 1};
    engine::Color c2{1, 0, 0, 1};
    int lengthOfLineRenderer = 20;
    // Where an alerted sniper's laser ends; the object tagged "HitMark" when not set.
    engine::Ref<engine::Object> HitMark;
    // Seconds to a sniper's first shot (plus 2), and between its shots (plus 2).
    float FireTimeforSniper = 10;
    // Seconds from the alert to a hostage guard's shot.
    float HostageFireTime = 10;
    // Seconds before hiding, and hidden before the hiding repeats.
    float CoverInTime = 4;
    float CoverOutTime = 4;
    bool isCrouched = false;
    // Full hit points, taken on the first frame: the enemy is unhurt while it still has them.
    float Damage = 0;
    bool CanCrouched = true;

    void onEnable() override;
    void start() override;
    void update() override;

    // Hostage countdown of a timed level: one second per step, then the guard fires.
    engine::Routine StartTimer();
    // Scene hooks with nothing to do.
    void FindNearestPoint() {}
    void HealtCheck(float /*damage*/) {}
    // Arrival tests on the patrol and the attack route.
    void Patrolling();
    void Attack();
    // Alert reactions of Static enemies and hostage guards.
    void AttackedOfStatic();
    void AttackedOfHostage();
    // Fires 1 s plus this soldier's own share of EnemyFireRate from now, then every
    // EnemyFireRate seconds.
    void Firing();
    void StopAnimations();
    // A sniper's shot `wait` + 2 s from now.
    engine::Routine SniperAttack(float wait);
    // The sniper's sweep, left and right, for its whole life.
    engine::Routine SetRotationEnemy();

    const engine::Methods& methods() const override;

private:
    void enterPatrolRoute();
    void ChangeWaypoints(WaypointGroup* waypoints);
    engine::Object* PickNextWaypoint(WaypointGroup* waypoints, int curWaypointNumber);
    void TravelToPoint(engine::Vec3 position);
    void arriveAt(WaypointGroup* route, const engine::Ref<engine::Object>& point, bool& latch,
                  float singlePointSpeed);
    engine::Routine WaitAfterReachingTarget();
    void restartPause();
    // The pause's steps up to its first wait.
    void beginPause();
    void pauseOnAttackRoute(bool last);
    void takeCoverStance();
    void Fire();
    void shoot();
    void DrawLine();
    void RotateEnemy();
    engine::Routine HideEnemy();

    void holdForBriefing();
    void resumeAfterBriefing();
    void findPlayer();
    void addLaser();
    void enterRequestedRoute();
    void listenForShots();
    void becomeAlerted();
    void lookAtTarget();
    void startHostageCountdown(GameManager& board);
    void answerHostageFireRequest(GameManager& board);
    void reactToHit(GameManager* board);
    void alertAtStart(GameManager& board);
    void playAttackCue();
    void playFiringSound();
    void setSpeed(float speed);
    bool unhurt() const;
    bool gameOver() const;
    void setBool(const char* name, bool value) const;
    void setFloat(const char* name, float value) const;
    int pointCount(WaypointGroup* route) const;

    bool countBackwards = false;
    engine::Ref<engine::AudioSource> audiosource;
    engine::Ref<engine::LineRenderer> laser_;
    bool RotateRight = true;
    bool RotateLeft = false;
    bool isHide = false;
    bool isSniperFire = false;
    // Its agent was stopped while the briefing was open.
    bool heldForBriefing_ = false;
    // Where in the fire interval this soldier's shots fall, [0, 1); drawn on its first alert.
    float fireOffset_ = -1;
};

}  // namespace game
