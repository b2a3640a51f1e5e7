// A soldier shot dead in a mission: he falls as a ragdoll, his rifle drops beside him, and his
// body goes after its stay while the rifle lies on.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "opponents/CharacterDamage.h"
#include "support/MissionScene.h"
#include "support/Shot.h"

namespace scenes {
namespace {

TEST(DeadBody, ASoldierFallsAsARagdollDropsHisRifleAndIsGoneAfterHisStay) {
    auto runtime =
        support::startMission("Dunmere", "Primary", "Canvas/StartCameraUI/Briefing/Play");
    auto* soldier = runtime->findObjectOfType<game::CharacterDamage>();
    ASSERT_NE(soldier, nullptr);
    const engine::Vec3 feet = soldier->transform().position();
    // Opposite to the way he faces, so the shot pushes him backwards.
    const engine::Vec3 back = soldier->transform().forward() * -1.0f;
    support::shoot(*soldier, {.damage = 10000, .attackDir = back});
    // Checked with no frame stepped since the shot, so the body and the dropped rifle have to
    // exist as soon as the hit is dealt.
    ASSERT_TRUE(soldier->deadly && soldier->gunInst);
    // These references test false once their object is destroyed, which the last two checks use.
    const engine::Ref<engine::Object> body = soldier->deadly;
    const engine::Ref<engine::Object> rifle = soldier->gunInst;
    const auto& bones = body->getComponent<engine::SkinnedMeshRenderer>()->bones;
    ASSERT_EQ(bones.size(), 6U);
    // This and `bones` refer to parts of the body, so they may be used only until the body is
    // removed in the second run.
    const engine::Object& torso = *bones.front().body;
    const auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) runtime->step(1.0f / 60);
    };

    run(4);
    const engine::Vec3 lying = torso.transform().position();
    EXPECT_LT(lying.y - feet.y, 0.5f) << "the torso lies on the ground";
    EXPECT_GT(lying.y - feet.y, -0.3f) << "and not under it";
    // The dot product is the distance moved along `back`, so a body that dropped on the spot would
    // fail.
    EXPECT_GT(engine::dot(lying - feet, back), 0.3f) << "thrown back along the shot";
    EXPECT_LT(engine::distance(lying, feet), 4.0f);
    for (const auto* joint : body->getComponentsInChildren<engine::CharacterJoint>()) {
        EXPECT_TRUE(joint->connected()) << joint->object().name();
    }
    EXPECT_LT(rifle->transform().position().y - feet.y, 0.3f) << "the rifle lies on the ground";
    EXPECT_LT(rifle->getComponent<engine::Rigidbody>()->velocity().length(), 0.1f);

    // 4 s and 11.5 s make 15.5 s, half a second past the 15 s the body stays.
    run(11.5f);
    EXPECT_FALSE(body) << "15 s after the death";
    EXPECT_TRUE(rifle) << "a rifle lies until the mission ends";
}

}  // namespace
}  // namespace scenes
