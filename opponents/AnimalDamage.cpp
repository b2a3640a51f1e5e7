/*
 * Carries a hit from ApplyDamage through die to reportKill within a single call, so a lethal hit
 * is fully booked before the caller continues. The alert it raises is the shared flag that Animal
 * and AnimalVoice read, which is how one wounded animal rouses the others.
 */
#include "opponents/AnimalDamage.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "hud/HitMarker.h"
#include "mission/GamePlayController.h"
#include "opponents/Animal.h"
#include "opponents/KillCounter.h"
#include "profile/ProfileKeys.h"
#include "profile/SelectedMission.h"

namespace game {

void AnimalDamage::ApplyDamage(float damage) {
    // Hits on a body already down stop here, so a kill is neither scored nor counted twice.
    if (dead_) return;
    hitPoints -= damage;
    Animal::Alert(runtime()) = true;
    auto* controller = GamePlayController::find(runtime());
    const auto* animal = object().getComponent<Animal>();
    if (controller && animal)
        controller->getHitPoint(std::string(animalName(animal->TypeOfAnimal)));
    // Exactly zero kills: from 100, hits of 60 and 40 leave 40, then 0.
    if (hitPoints <= 0) die();
    // Must follow die(), which sets dead_, so that the marker can tell a lethal hit.
    HitMarker::report(runtime(), dead_);
}

void AnimalDamage::die() {
    dead_ = true;
    // AnimalVoice takes the disabled Animal as fallen and goes idle.
    if (auto* animal = object().getComponent<Animal>()) animal->setEnabled(false);
    if (auto* agent = object().getComponent<engine::NavMeshAgent>()) agent->setEnabled(false);
    if (auto* collider = object().getComponent<engine::Collider>()) collider->setEnabled(false);
    if (auto* anim = object().getComponent<engine::Animation>()) anim->crossFade(deathAnim, 0.2f);
    reportKill();
}

// A shotgun hunt counts every kill; the other hunts count kills of the main target's rank.
void AnimalDamage::reportKill() {
    auto& prefs = runtime().preferences();
    countKill(prefs, rank);
    auto* controller = GamePlayController::find(runtime());
    // Without a controller the rank's kill is still counted above; only score and targets are
    // skipped.
    if (!controller) return;
    controller->addScoreBonus(score, bonus);
    if (SelectedMission::series(prefs) == "Shotgun") {
        controller->getTargetKilledShotgun(1);
    } else if (prefs.getString(keys::GPTarget) == rankName(rank)) {
        controller->getTarget(1);
    }
}

const engine::Methods& AnimalDamage::methods() const {
    static const engine::Methods table{
        engine::method("ApplyDamage", &AnimalDamage::ApplyDamage),
    };
    return table;
}

}  // namespace game
