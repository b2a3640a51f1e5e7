/*
 * Reads a barrel's position and builds a single object from it, with a collider, a mesh, a sound
 * source for the blast and the explosion behaviour.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "kit/PhysicsLayers.h"
#include "opponents/BarrelExplosion.h"
#include "scenes/LayoutAttributes.h"
#include "scenes/parts/PartBuild.h"
#include "scenes/parts/Parts.h"

namespace scenes {

namespace {

constexpr engine::Vec3 kBarrelSize{0.6f, 1.0f, 0.6f};

// A barrel (<Barrel>) that explodes when shot.
struct LayoutBarrel {
    engine::Vec3 position;
};

LayoutBarrel readBarrel(const pugi::xml_node& node) {
    requireAttributes(node, {"position"});
    LayoutBarrel barrel;
    readVec3(node, "position", barrel.position);
    return barrel;
}

void buildBarrel(const LayoutBarrel& wanted, PartBuild& into) {
    // Each barrel gets the same object name and none is entered in `into.named`, so other parts
    // cannot refer to one.
    engine::Object& barrel = into.runtime.createObject("Barrel", &into.group);
    barrel.setLayer(kit::layers::kBarrels);
    barrel.transform().setPosition(into.at(wanted.position));
    // The centre is raised by half the height, 0.5 for a barrel 1.0 high, so the box spans 0 to
    // 1.0 above the object's position.
    barrel.addComponent<engine::BoxCollider>(kBarrelSize, engine::Vec3{0, kBarrelSize.y / 2, 0});
    barrel.addComponent<engine::MeshRenderer>().mesh = "barrel";
    auto& blast = barrel.addComponent<engine::AudioSource>();
    blast.priority = engine::AudioPriority::Cue;
    blast.setClip(into.supplies.sounds.explosion);
    blast.spatialBlend = 1;
    barrel.addComponent<game::BarrelExplosion>();
}

}  // namespace

const PartKind parts::kBarrel = partKind<LayoutBarrel, readBarrel, buildBarrel>("Barrel");

}  // namespace scenes
