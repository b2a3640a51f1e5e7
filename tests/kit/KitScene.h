#pragma once

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/FPSPlayer.h"
#include "kit/PhysicsLayers.h"
#include "kit/PlayerInput.h"
#include "kit/PlayerRig.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace kit_test {

constexpr float kFrame = 0.02f;
constexpr float kEye = 1.8f;

// A 60 m x 60 m floor with its top at y = 0 and the kit's player standing on it at the origin,
// looking along +z, with an input record the tests fill.
class KitScene : public ::testing::Test {
protected:
    KitScene() {
        box("Ground", {0, -0.5f, 0}, {60, 1, 60});
        rig = kit::buildPlayerRig(runtime, {0, kEye, 0});
        input = &rig.player->addComponent<kit::PlayerInput>();
    }

    engine::Object& box(const char* name, engine::Vec3 position, engine::Vec3 size = {1, 1, 1},
                        int layer = kit::layers::kProps) {
        engine::Object& object = runtime.createObject(name);
        object.setLayer(layer);
        object.transform().setPosition(position);
        object.addComponent<engine::BoxCollider>(size);
        return object;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) runtime.step(kFrame);
    }
    // A button pulse: one frame with `flag` set, then one with it clear.
    void pulse(bool kit::InputRecord::*flag) {
        input->*flag = true;
        run(1);
        input->*flag = false;
        run(1);
    }
    kit::WeaponBehavior* current() const { return rig.weapons->currentWeaponBehavior(); }
    engine::Vec3 playerPosition() const { return rig.player->transform().position(); }

    engine::Runtime runtime;
    kit::PlayerRig rig{};
    kit::PlayerInput* input = nullptr;
};

}  // namespace kit_test
