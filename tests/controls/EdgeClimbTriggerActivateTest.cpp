/*
 * Runs a small physics world without a window to see a trigger volume enable a collider elsewhere.
 * A ball moves at constant speed towards the volume, and the collider's state is read before and
 * after it arrives.
 */
#include <gtest/gtest.h>

#include "controls/EdgeClimbTriggerActivate.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace game {
namespace {

// A switched-off step at a ledge and the trigger in front of it, which a ball rolls into.
TEST(EdgeClimbTriggerActivate, WhatEntersTheTriggerSwitchesTheLedgesColliderOn) {
    engine::Runtime runtime;
    auto& step = runtime.createObject("Step").addComponent<engine::BoxCollider>();
    step.transform().setPosition({0, 0.5f, 10});
    step.setEnabled(false);
    engine::Object& zone = runtime.createObject("ClimbZone");
    zone.transform().setPosition({0, 1, 5});
    auto& volume = zone.addComponent<engine::BoxCollider>(engine::Vec3{4, 2, 2});
    volume.setIsTrigger(true);
    zone.addComponent<EdgeClimbTriggerActivate>().triggerToActivate = step;

    engine::Object& ball = runtime.createObject("Ball");
    ball.transform().setPosition({0, 1, 0});
    ball.addComponent<engine::SphereCollider>(0.3f);
    auto& body = ball.addComponent<engine::Rigidbody>();
    // Without gravity the ball keeps its height and its path depends on the velocity alone.
    body.setUseGravity(false);
    body.setVelocity({0, 0, 5});
    // 25 steps of 0.02 s at speed 5 bring the ball to z = 2.5, its front at 2.8, short of the
    // volume around z = 5.
    for (int i = 0; i < 25 && !step.enabled(); ++i) runtime.step(0.02f);
    EXPECT_FALSE(step.enabled()) << "nothing in the trigger yet";
    // Up to 30 more steps would take it to z = 5.5, past the volume's centre.
    for (int i = 0; i < 30 && !step.enabled(); ++i) runtime.step(0.02f);
    EXPECT_TRUE(step.enabled());
}

}  // namespace
}  // namespace game
