// The effects of shots and blasts as the window draws them, measured off the pictures: a shot
// lights the ground by the muzzle for a frame, a barrel's blast glows where the barrel stood.
#include <gtest/gtest.h>

#include <cstdlib>

#include "WindowFixture.h"
#include "client/Png.h"
#include "controls/InputControl.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/EffectLog.h"
#include "opponents/BarrelExplosion.h"

namespace client::testing {
namespace {

// Pixels of a fire's colours (bright, red well over blue) in the box `half` either side of `at`.
int warmPixels(const Picture& picture, engine::Vec3 at, int half) {
    int count = 0;
    for (int y = std::max(0, static_cast<int>(at.y) - half);
         y < std::min(picture.height, static_cast<int>(at.y) + half); ++y) {
        for (int x = std::max(0, static_cast<int>(at.x) - half);
             x < std::min(picture.width, static_cast<int>(at.x) + half); ++x) {
            const unsigned char* p = picture.at(x, y);
            count += p[0] > 200 && p[0] > p[2] + 90 && p[1] > p[2] + 20;
        }
    }
    return count;
}

class EffectsPictureTest : public WindowTest {
protected:
    engine::Camera& camera() const { return *engine::Camera::main(*runtime); }

    void keep(const Picture& picture, const char* name) const {
        if (const char* folder = std::getenv("DUNMERE_KEEP_PICTURES")) {
            std::string error;
            writePng(std::filesystem::path(folder) / name, picture, error);
        }
    }

    engine::Vec3 groundAhead(float metres) const {
        const engine::Transform& view = camera().transform();
        engine::Vec3 ahead = view.forward();
        ahead.y = 0;
        const engine::Vec3 p = view.position() + ahead.normalized() * metres;
        const auto hit =
            runtime->system<engine::PhysicsWorld>().raycast({p.x, p.y + 50, p.z}, {0, -1, 0});
        return hit ? hit->point : engine::Vec3{p.x, 0, p.z};
    }
};

TEST_F(EffectsPictureTest, AShotLightsTheGroundByTheMuzzleForAFrame) {
    // Level 2: no soldier there fires before the player does.
    startCampaign(2);
    face(groundAhead(6), 0);
    frames(2);
    const engine::Rect nearLeft{{0, 0},
                                {client->drawableWidth() * 0.4f, client->drawableHeight() * 0.3f}};
    const Picture before = client->capture();
    auto* input = runtime->findObjectOfType<game::InputControl>();
    input->FireButton(true);
    frames(1);
    input->FireButton(false);
    const Picture shot = client->capture();
    frames(20);
    const Picture after = client->capture();
    keep(before, "shot-before.png");
    keep(shot, "shot.png");
    keep(after, "shot-after.png");
    const double dark = luminanceOf(before, nearLeft).mean;
    EXPECT_GT(luminanceOf(shot, nearLeft).mean, dark * 1.15 + 4) << "before " << dark;
    EXPECT_NEAR(luminanceOf(after, nearLeft).mean, dark, dark * 0.05 + 2) << "one frame only";
}

TEST_F(EffectsPictureTest, ABarrelsBlastGlowsWhereTheBarrelStood) {
    startCampaign(2);
    auto* barrel = runtime->findObjectOfType<game::BarrelExplosion>();
    ASSERT_NE(barrel, nullptr);
    const engine::Vec3 at = barrel->transform().position();
    face(at + engine::Vec3{0, 1, 0}, 0);
    frames(2);
    const engine::Vec3 screen = camera().worldToScreenPoint(at + engine::Vec3{0, 1, 0});
    const Picture before = client->capture();
    barrel->BarrelBlast();
    // The blast follows its short delay.
    for (int frame = 0; frame < 60 && runtime->state<engine::EffectLog>().explosions().size() == 0;
         ++frame) {
        frames(1);
    }
    frames(3);
    const Picture blast = client->capture();
    frames(150);
    const Picture smoke = client->capture();
    keep(before, "blast-before.png");
    keep(blast, "blast.png");
    keep(smoke, "blast-smoke.png");
    EXPECT_LT(warmPixels(before, screen, 60), 20);
    EXPECT_GT(warmPixels(blast, screen, 60), 200) << "a fireball";
    EXPECT_LT(warmPixels(smoke, screen, 60), 20) << "burnt out";
}

}  // namespace
}  // namespace client::testing
