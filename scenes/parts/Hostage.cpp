/*
 * Reads a hostage element and builds the hostage, then ties it to the enemy that guards it. The
 * guard is looked up in `into.named`, so he has to be built before the hostage. The link goes both
 * ways: the guard's gun is given the hostage as its target, and the hostage's control gets the
 * guard's gun and animator.
 */
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "kit/PhysicsLayers.h"
#include "kit/RemoveBody.h"
#include "opponents/CharacterDamage.h"
#include "opponents/HostageControll.h"
#include "opponents/NPCAttack.h"
#include "scenes/DeadBodies.h"
#include "scenes/LayoutAttributes.h"
#include "scenes/parts/Hostage.h"
#include "scenes/parts/PartBuild.h"
#include "scenes/parts/Parts.h"

namespace scenes {

namespace {

LayoutHostage readHostage(const pugi::xml_node& node) {
    // The guard is required along with the name, since the hostage's control is wired to his gun.
    requireAttributes(node, {"name", "guard"});
    LayoutHostage hostage;
    readText(node, "name", hostage.name);
    readText(node, "guard", hostage.guard);
    readVec3(node, "position", hostage.position);
    readFloat(node, "yaw", hostage.yaw);
    readFloat(node, "hitPoints", hostage.hitPoints, kNotNegative);
    readFloat(node, "killTime", hostage.killTime, kNotNegative);
    return hostage;
}

// The guard's gun is turned on its hostage: every shot it fires goes to the hostage.
void buildHostage(const LayoutHostage& wanted, PartBuild& into) {
    engine::Runtime& runtime = into.runtime;
    engine::Object& hostage = runtime.createObject(wanted.name, &into.group);
    hostage.setLayer(kit::layers::kCharacters);
    hostage.transform().setPosition(into.at(wanted.position));
    hostage.transform().setEulerAngles({0, wanted.yaw, 0});
    // The same measures as an enemy's body, written out here: radius 0.4, height 1.8 and the
    // centre at half the height.
    hostage.addComponent<engine::CapsuleCollider>(0.4f, 1.8f, engine::Vec3{0, 0.9f, 0});
    auto& agent = hostage.addComponent<engine::NavMeshAgent>();
    auto& animator = hostage.addComponent<engine::Animator>();
    hostage.addComponent<engine::SkinnedMeshRenderer>().mesh = "hostage";
    auto& voice = hostage.addComponent<engine::AudioSource>();
    voice.spatialBlend = 1;
    voice.priority = engine::AudioPriority::Cue;
    auto& damage = hostage.addComponent<game::CharacterDamage>();
    damage.hitPoints = wanted.hitPoints;
    damage.AnimatorComponent = animator;
    damage.deadReplacement_Quill = ragdollBody(wanted.name + " (dead)", "hostage");
    hostage.addComponent<kit::RemoveBody>();
    auto& control = hostage.addComponent<game::HostageControll>();
    control.AnimatorComponent = animator;
    control.agent = agent;
    control.checkdamage = damage;
    control.HostageKillTime = wanted.killTime;
    control.Help = into.supplies.sounds.help;
    control.Death = into.supplies.sounds.scream;
    const auto guard = into.named.find(wanted.guard);
    // An unknown name and a named object without a gun both end as null and share the warning
    // below.
    auto* gun =
        guard == into.named.end() ? nullptr : guard->second->getComponent<game::NPCAttack>();
    if (!gun) {
        runtime.log().warning(wanted.name + ": no enemy named '" + wanted.guard + "' guards it");
        // The hostage stays in the scene, complete but for its links to a guard.
        return;
    }
    gun->enemyAttackType = game::EnemyAttackType::Hostages;
    // A gun holds one hostage. If two name the same guard, the one built last becomes his target,
    // while both controls refer to his gun.
    gun->Hostages = hostage;
    control.EnemyAttack = *gun;
    control.EnemyAnimatorComponent = guard->second->getComponent<engine::Animator>();
}

}  // namespace

const PartKind parts::kHostage = partKind<LayoutHostage, readHostage, buildHostage>("Hostage");

}  // namespace scenes
