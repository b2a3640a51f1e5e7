#include "scenes/DeadBodies.h"

#include <algorithm>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "opponents/RagdollForce.h"

namespace scenes {

namespace {

// A limb's capsule from its joint along `along` (+1 up, -1 down), and how far it may turn there.
struct Limb {
    const char* name;
    engine::Vec3 joint;  // in the figure's space: feet at y = 0, forward +z
    float radius;
    float length;
    float along;
    float swing;  // degrees
    float twist;
};

// The proportions of the people of Meshes.xml.
constexpr Limb kLimbs[] = {
    {"torso", {0, 0.9f, 0}, 0.2f, 0.66f, 1, 0, 0},
    {"head", {0, 1.56f, 0}, 0.13f, 0.28f, 1, 40, 45},
    {"leftArm", {-0.31f, 1.48f, 0}, 0.07f, 0.66f, -1, 80, 30},
    {"rightArm", {0.31f, 1.48f, 0}, 0.07f, 0.66f, -1, 80, 30},
    {"leftLeg", {-0.12f, 0.9f, 0}, 0.1f, 0.88f, -1, 50, 15},
    {"rightLeg", {0.12f, 0.9f, 0}, 0.1f, 0.88f, -1, 50, 15},
};

constexpr float kClothFriction = 1.2f;

// Shot and sight rays pass a body, so that it blocks nobody's aim; it still lies on the ground.
constexpr int kBodyLayer = engine::LayerMask::kIgnoreRaycastLayer;

engine::Rigidbody& addLimb(engine::Object& root, const Limb& limb) {
    engine::Object& part = root.runtime().createObject(limb.name, &root);
    part.setLayer(kBodyLayer);
    part.transform().setLocalPosition(limb.joint);
    part.addComponent<engine::CapsuleCollider>(limb.radius, std::max(limb.length, 2 * limb.radius),
                                               engine::Vec3{0, limb.along * limb.length / 2, 0});
    auto& body = part.addComponent<engine::Rigidbody>();
    body.setContinuousCollision(true);
    // Cloth on the ground: a thrown body stops within a stride or two of where it lands.
    body.setFriction(kClothFriction);
    return body;
}

}  // namespace

engine::Template ragdollBody(std::string name, std::string mesh) {
    return {std::move(name), [mesh = std::move(mesh)](engine::Object& root) {
                auto& figure = root.addComponent<engine::SkinnedMeshRenderer>();
                figure.mesh = mesh;
                root.addComponent<game::RagdollForce>();
                engine::Rigidbody* torso = nullptr;
                for (const Limb& limb : kLimbs) {
                    engine::Rigidbody& body = addLimb(root, limb);
                    figure.bones.push_back({limb.name, body.object()});
                    if (!torso) {
                        torso = &body;
                        continue;
                    }
                    auto& joint = body.object().addComponent<engine::CharacterJoint>();
                    joint.connectedBody = *torso;
                    joint.axis = {0, limb.along, 0};
                    joint.swingLimit = limb.swing;
                    joint.twistLimit = limb.twist;
                }
            }};
}

engine::Template droppedRifle(std::string name) {
    return {std::move(name), [](engine::Object& root) {
                root.setLayer(kBodyLayer);
                root.addComponent<engine::MeshRenderer>().mesh = "rifle";
                // Thicker than the rifle: Bullet keeps a margin of 4 cm inside a box.
                root.addComponent<engine::BoxCollider>(engine::Vec3{0.14f, 0.16f, 1.0f},
                                                       engine::Vec3{0, 0, 0.1f});
                root.addComponent<engine::Rigidbody>(3.5f).setContinuousCollision(true);
            }};
}

}  // namespace scenes
