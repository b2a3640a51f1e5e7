/*
 * Plays one continuous session through the input record: walk, shoot an enemy, turn, shoot a
 * crate, zoom, and switch to third person and back. The steps depend on each other, because the
 * walk and the turn decide what the later shots hit.
 */
#include <vector>

#include "engine/render/Camera.h"
#include "kit/BreakableObject.h"
#include "kit/CameraControl.h"
#include "kit/HitRules.h"
#include "kit/PhysicsLayers.h"
#include "kit/PlayerMenu.h"
#include "tests/kit/KitScene.h"

namespace kit_test {
namespace {

// The whole kit at once: a player, an enemy on the enemy layer that the game's rule serves and a
// crate on the prop layer that the kit's own rule serves.
class PlayerSceneTest : public KitScene {
protected:
    PlayerSceneTest() {
        // The rule captures the fixture, so it must not run after the fixture is gone.
        runtime.state<kit::HitRules>().setRule(
            24, [this](const kit::Hit& hit) { enemyDamage.push_back(hit.damage); });
        box("Enemy", {0, kEye, 12}, {1, 2, 1}, kit::layers::kEnemies);
        crate = &box("Crate", {12, kEye, 2}, {1, 2, 2}).addComponent<kit::BreakableObject>();
        rig.player->getComponent<kit::PlayerMenu>()->giveAllWeaponsAndAmmo();
    }
    float fieldOfView() const { return rig.camera->getComponent<engine::Camera>()->fieldOfView; }

    std::vector<float> enemyDamage;
    kit::BreakableObject* crate = nullptr;
};

TEST_F(PlayerSceneTest, WalkTurnFireZoomAndSwitchTheView) {
    input->moveY = 1;
    // Half a second at 4 units a second ends at z = 2, level with the crate's centre.
    run(25);
    input->moveY = 0;
    EXPECT_NEAR(playerPosition().z, 2, 0.05f);

    input->fireHold = true;
    // Ten shots a second give five in 25 frames, on frames 1, 6, 11, 16 and 21.
    run(25);
    input->fireHold = false;
    EXPECT_EQ(enemyDamage.size(), 5u);

    // 9 degrees on 10 frames make 90, which points the gun along +x at the crate.
    input->lookX = 9;
    run(10);
    input->lookX = 0;
    EXPECT_NEAR(rig.player->transform().eulerAngles().y, 90, 1e-3f);
    pulse(&kit::InputRecord::fireHold);
    EXPECT_FLOAT_EQ(crate->hitPoints, 5);
    EXPECT_EQ(enemyDamage.size(), 5u);

    pulse(&kit::InputRecord::selectWeap2Press);
    input->zoomHold = true;
    run(20);
    EXPECT_LE(fieldOfView(), 10);
    input->zoomHold = false;
    run(20);
    EXPECT_GE(fieldOfView(), 30);

    rig.cameraControl->thirdPersonDistance = 3.75f;
    run(30);
    EXPECT_TRUE(rig.cameraControl->thirdPerson);
    // Slightly more than 3.75, because the camera is raised as well as moved back.
    EXPECT_NEAR(distance(rig.camera->transform().position(), playerPosition()), 3.8f, 0.1f);
    rig.cameraControl->thirdPersonDistance = 0;
    run(30);
    EXPECT_NEAR(distance(rig.camera->transform().position(), playerPosition()), 0, 1e-4f);
}

}  // namespace
}  // namespace kit_test
