// The effects of shots and blasts as the window draws them, measured off the pictures: a shot
// lights the ground by the muzzle for a frame, a barrel's blast glows where the barrel stood.
#include <gtest/gtest.h>

#include <cstdlib>

#include "WindowFixture.h"
#include "client/Png.h"
#include "controls/InputControl.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/EffectLog.h"
#include "menus/GameController.h"
#include "opponents/BarrelExplosion.h"
#include "support/NamedCases.h"

namespace client::testing {
namespace {

// Pixels of a fire's colours (bright, red well over blue) in the box `half` either side of `at`.
int warmPixels(const Picture& picture, engine::Vec3 at, int half) {
    int count = 0;
    // The box is cut to the picture, so a point near or beyond the edge counts only visible pixels
    // and may give zero.
    for (int y = std::max(0, static_cast<int>(at.y) - half);
         y < std::min(picture.height, static_cast<int>(at.y) + half); ++y) {
        for (int x = std::max(0, static_cast<int>(at.x) - half);
             x < std::min(picture.width, static_cast<int>(at.x) + half); ++x) {
            const unsigned char* p = picture.at(x, y);
            // A pixel of 230, 150, 60 counts: red is over 200 and more than 90 above blue, and
            // green is more than 20 above blue. White or grey fails because its channels are
            // equal.
            count += p[0] > 200 && p[0] > p[2] + 90 && p[1] > p[2] + 20;
        }
    }
    return count;
}

// Pixels in `rect` within `tolerance` of colour `c`.
int pixelsNear(const Picture& picture, engine::Rect rect, Rgb c, int tolerance) {
    int count = 0;
    for (int y = std::max(0, static_cast<int>(rect.min.y));
         y < std::min(picture.height, static_cast<int>(rect.max().y)); ++y) {
        for (int x = std::max(0, static_cast<int>(rect.min.x));
             x < std::min(picture.width, static_cast<int>(rect.max().x)); ++x) {
            count += distance(picture.at(x, y), c) <= tolerance;
        }
    }
    return count;
}

// Adds to the window fixture what the picture tests share: the main camera, saving pictures and
// finding ground to aim at.
class EffectsPictureTest : public WindowTest {
protected:
    engine::Camera& camera() const { return *engine::Camera::main(*runtime); }

    void keep(const Picture& picture, const char* name) const {
        // Pictures are written only when the variable names a folder, and a failed write does not
        // fail the test.
        if (const char* folder = std::getenv("DUNMERE_KEEP_PICTURES")) {
            std::string error;
            writePng(std::filesystem::path(folder) / name, picture, error);
        }
    }

    // Finds the ground at a level distance from the eye by casting a ray straight down from 50
    // above it. Where nothing is hit, height zero is used.
    engine::Vec3 groundAhead(float metres) const {
        const engine::Transform& view = camera().transform();
        engine::Vec3 ahead = view.forward();
        // Dropping the height before normalizing keeps the distance the same whether the view
        // looks up or down.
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
    // The button is held for exactly one frame and the picture is taken straight after it, since
    // the flash is expected to be gone soon.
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
    // The limits follow the scene's own brightness. From a mean of 40, the shot has to exceed 50
    // and the later picture has to lie within 4 of 40.
    EXPECT_GT(luminanceOf(shot, nearLeft).mean, dark * 1.15 + 4) << "before " << dark;
    EXPECT_NEAR(luminanceOf(after, nearLeft).mean, dark, dark * 0.05 + 2) << "one frame only";
}

TEST_F(EffectsPictureTest, ABarrelsBlastGlowsWhereTheBarrelStood) {
    startCampaign(2);
    auto* barrel = runtime->findObjectOfType<game::BarrelExplosion>();
    ASSERT_NE(barrel, nullptr);
    // The position is copied before the blast, so the checks do not depend on the barrel still
    // being there.
    const engine::Vec3 at = barrel->transform().position();
    face(at + engine::Vec3{0, 1, 0}, 0);
    frames(2);
    // Projected with the same camera view as the first picture; the point is one unit above the
    // barrel's origin, where the view is aimed.
    const engine::Vec3 screen = camera().worldToScreenPoint(at + engine::Vec3{0, 1, 0});
    const Picture before = client->capture();
    barrel->BarrelBlast();
    // The blast follows its short delay.
    for (int frame = 0; frame < 60 && runtime->state<engine::EffectLog>().explosions().size() == 0;
         ++frame) {
        frames(1);
    }
    // The log shows that the explosion has begun; a few more frames give the fireball time to
    // grow.
    frames(3);
    const Picture blast = client->capture();
    frames(150);
    const Picture smoke = client->capture();
    keep(before, "blast-before.png");
    keep(blast, "blast.png");
    keep(smoke, "blast-smoke.png");
    // Each check looks at a box of at most 120 by 120 pixels around the barrel, and the small
    // allowance covers warm pixels belonging to the scene.
    EXPECT_LT(warmPixels(before, screen, 60), 20);
    EXPECT_GT(warmPixels(blast, screen, 60), 200) << "a fireball";
    EXPECT_LT(warmPixels(smoke, screen, 60), 20) << "burnt out";
}

// The cash counter's burst shows over the menu while the counter runs, in the cash's green.
TEST_F(EffectsPictureTest, TheMenusCashBurstIsDrawnAroundItsCounter) {
    runtime->preferences().setString(game::keys::Tutorial, "Done");
    runtime->loadSceneNow(*runtime->scenes().indexOf("Main"));
    frames(30);
    const engine::Rect around = rectOf("Canvas/Header/CashEffect");
    // The second pair is a size. A counter at 700, 400 gives a box from 550 to 850 across and from
    // 200 to 460 in height.
    const engine::Rect area{{around.min.x - 150, around.min.y - 200}, {300, 260}};
    const Rgb cash{110, 210, 100};
    const Picture before = client->capture();
    // The effect is played directly, so no cash has to be earned first.
    runtime->findObjectOfType<game::GameController>()->CashEffect->play();
    frames(12);
    const Picture burst = client->capture();
    keep(burst, "cash-burst.png");
    // Counting against the earlier picture cancels greens the menu already shows: with 40 before,
    // more than 190 are needed.
    EXPECT_GT(pixelsNear(burst, area, cash, 60), pixelsNear(before, area, cash, 60) + 150);
}

struct AirCase {
    const char* name;
    const char* season;
    Rgb color;  // what drifts in its air, against the sky
    // Both cases look for the same leaf colour, and this flag says whether it should be found or
    // be missing.
    bool drifts;
};
using support::PrintTo;

// The base already is a test fixture, so only the parameter interface is added.
class SeasonAirTest : public EffectsPictureTest, public ::testing::WithParamInterface<AirCase> {};

// Looking up into the sky: autumn's leaves drift across it, spring's sky is clear of them.
TEST_P(SeasonAirTest, LeavesDriftOnlyInTheAutumn) {
    // The hunt is described in the preferences before the scene is loaded, so that GamePlay finds
    // it on starting.
    auto& prefs = runtime->preferences();
    prefs.setString(game::keys::Hint, "Done");
    prefs.setFloat(game::keys::GPTime, 300);
    prefs.setString(game::keys::GPTarget, "Soldiers");
    prefs.setInt(game::keys::GPSoldiers, 2);
    prefs.setString(game::keys::GPSeason, GetParam().season);
    prefs.setString(game::keys::GPSeries, "Sniper");
    prefs.setInt(game::keys::seriesLevel(GetParam().season, "Sniper"), 1);
    prefs.setString(game::keys::Musics, "False");
    runtime->loadSceneNow(*runtime->scenes().indexOf("GamePlay"));
    frames(30);
    const engine::Vec3 eye = camera().transform().position();
    // A point 60 up and 20 along z lies about 72 degrees above the horizon, which turns the view
    // to the sky.
    face(eye + engine::Vec3{0, 60, 20}, 0);
    frames(2);
    const Picture sky = client->capture();
    keep(sky, (std::string("air-") + GetParam().season + ".png").c_str());
    // The band starts at 40 percent of the height and runs to its end, for example rows 288 to 720
    // in a picture 720 high.
    const engine::Rect upper{
        {0, client->drawableHeight() * 0.4f},
        {static_cast<float>(client->drawableWidth()), client->drawableHeight() * 0.6f}};
    const int leaves = pixelsNear(sky, upper, GetParam().color, 70);
    if (GetParam().drifts) {
        EXPECT_GT(leaves, 30) << "leaves against the sky";
    } else {
        EXPECT_LT(leaves, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Seasons, SeasonAirTest,
                         ::testing::Values(AirCase{"Autumn", "Autumn", {214, 112, 36}, true},
                                           AirCase{"Spring", "Spring", {214, 112, 36}, false}),
                         support::CaseName());

}  // namespace
}  // namespace client::testing
