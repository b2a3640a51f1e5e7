#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "opponents/Animals.h"

namespace engine {
class Animation;
class NavMeshAgent;
class Object;
class SkinnedMeshRenderer;
}  // namespace engine

namespace kit {
class PlayerWeapons;
}

namespace game {

class GamePlayController;

// One game animal of a hunting scene. Calm, it wanders from one random reachable point to the
// next and idles 5 s at each; once the shared alert is raised (the player's shot), deer and
// rabbits flee from point to point and bears and rhinos run, then charge the player and end
// the mission when they reach it. Hits and death are AnimalDamage's.
class Animal : public engine::Component {
public:
    // Shared by every animal of the scene: all are alerted while it is set.
    static bool& Alert(engine::Runtime& runtime);

    Animals TypeOfAnimal = Animals::Deer;
    float walkRadius = 5;
    bool isStop = false;
    std::vector<std::string> walkAnim;
    std::vector<std::string> runAnim;
    std::vector<std::string> idleAnim;
    std::string attackAnim;
    engine::Vec3 currTarget;
    engine::Ref<engine::NavMeshAgent> agent;
    std::vector<engine::MaterialPtr> Mats;
    engine::Ref<engine::SkinnedMeshRenderer> Skin;
    engine::Ref<engine::Object> player;
    // The level's wander area (centre, radius in metres); wander points are kept inside it.
    // A radius of 0 leaves them free.
    engine::Vec3 wanderCenter;
    float wanderAreaRadius = 0;

    void start() override;
    void update() override;

    // A random reachable wander point; x is +infinity when none was found.
    engine::Vec3 getPos();
    engine::Routine move();
    engine::Routine searchingForShooterDelay();

    bool charging() const { return isDirectAlert; }

    const engine::Methods& methods() const override;

private:
    void listenForShots();
    void updateCalm();
    void updateAlerted();
    void crossFadeTo(const std::string& clip);
    const std::string& pick(const std::vector<std::string>& clips, int index) const;
    engine::Vec3 keptInArea(engine::Vec3 point) const;
    std::string series() const;

    engine::Ref<engine::Animation> anim;
    engine::Ref<GamePlayController> GPC;
    engine::Ref<kit::PlayerWeapons> weapons_;
    int indexOfWalk = 0;
    int indexOfRun = 0;
    int indexOfIdle = 0;
    bool isDirectAlert = false;
    int failedSearches_ = 0;
};

}  // namespace game
