#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "opponents/HostageType.h"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace engine

namespace kit {
class PlayerWeapons;
}

namespace game {

class CharacterDamage;
class NPCAttack;
class WaypointGroup;

// A hostage in a hostage level. The player's first shot makes it cry for help and its guard
// raise the gun; HostageKillTime seconds later the guard shoots it, unless it is down already
// or the game is over. Its death fails the mission through the result screen's fail view.
// It can also walk a route (a running hostage) when the scene tells it to.
//
// Sits next to a NavMeshAgent, an Animator, an AudioSource and its CharacterDamage.
class HostageControll : public engine::Component {
public:
    HostageType hostageType = HostageType::Sit;
    engine::Ref<engine::Animator> AnimatorComponent;
    // The guard's animator and gun.
    engine::Ref<engine::Animator> EnemyAnimatorComponent;
    engine::Ref<WaypointGroup> Patrolwaypoint;
    // Walked instead of the first route while isAttacked is set.
    engine::Ref<WaypointGroup> AttackWaypoint;
    // Pause at a route point, seconds.
    float WaitonTarget = 1;
    // Not read: a running hostage keeps its walking speed.
    float RunSpeed = 1;
    float WalkSpeed = 1;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Object> curWayPoint;
    engine::Ref<engine::Object> curWayPointAttack;
    // One-based point at which the route is entered.
    int firstWaypoint = 1;
    float speedAmt = 0.1f;
    int waypointNumber = 0;
    // Arrival radius around a route point, metres.
    float pickNextDestDist = 1;
    engine::Transform* myTransform = nullptr;
    bool isNextPointAssigned = true;
    // The player's first shot has been handled.
    bool isFire = false;
    bool isAttacked = false;
    engine::Ref<kit::PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<NPCAttack> EnemyAttack;
    engine::Ref<CharacterDamage> checkdamage;
    engine::AudioClipPtr Help;
    engine::AudioClipPtr Death;
    // Seconds from the player's first shot to the guard's shot.
    float HostageKillTime = 10;
    // Not read.
    engine::Vec3 AfterDeathPos;
    // The death has been reported.
    bool isdead = false;
    // The death is confirmed; it is reported on the next frame.
    bool checkdeath = false;

    void start() override;
    void update() override;
    void lateUpdate() override;

    // The guard's shot (delayed call "Fire").
    void Fire();
    // Arrival test of a running hostage.
    void Patrolling();
    // The death sequence, 0.5 s from now or at once.
    void ApplyDamage();
    void HostageDeath();
    // Enters the route.
    void ChangePoints();

    const engine::Methods& methods() const override;

private:
    void hearShots();
    void reportDeath();
    void dieNow();
    engine::Object* PickNextWaypoint(WaypointGroup* waypoints, int curWaypointNumber);
    void TravelToPoint(engine::Vec3 position);
    engine::Routine WaitAfterReachingTarget();
    engine::Routine WaitBeforeDeath();
    engine::Routine GameOverCall();
    void setBool(const char* name, bool value) const;

    bool countBackwards = false;
    engine::Ref<engine::AudioSource> audiosource;
};

}  // namespace game
