// The light and air as the window draws them, measured off the pictures: the snow's bright
// ground, a shadow beside lit ground, and a soldier who stands out through the scope at 100 m.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "WindowFixture.h"
#include "client/render/FrameLight.h"
#include "client/render/Looks.h"
#include "controls/InputControl.h"
#include "engine/core/HeightField.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TerrainRenderer.h"
#include "opponents/AIController.h"

namespace client::testing {
namespace {

// Relative luminance of an sRGB pixel, 0 to 1 (as a person sees brightness).
double luminance(const unsigned char* p) {
    const auto linear = [](unsigned char c) { return std::pow(c / 255.0, 2.2); };
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

// The mean luminance of the square `half` pixels either side of `at`.
double meanLuminance(const Picture& picture, engine::Vec3 at, int half) {
    double sum = 0;
    int count = 0;
    for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y) {
        for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
            sum += luminance(picture.at(x, y));
            ++count;
        }
    }
    return count ? sum / count : 0;
}

// The sun as the window draws it: the scene's light turned to its look's elevation.
engine::Vec3 drawnSun(engine::Runtime& runtime) {
    const Looks looks =
        Looks::load(std::filesystem::path(DUNMERE_DATA_DIR) / "Looks" / "Looks.xml");
    return FrameLight::of(runtime, looks).sunDirection;
}

// A terrain of level ground `size` metres a side from `corner`, `height` metres high within two
// metres either side of the line through `ridge` along `along` (none where `height` is 0), with
// no plants.
engine::Object& groundWithRidge(engine::Runtime& runtime, engine::Vec3 corner, engine::Vec3 ridge,
                                engine::Vec3 along, float height) {
    constexpr int kSamples = 41;
    constexpr float kCell = 2;
    std::vector<float> heights, closed(kSamples * kSamples, 0.0f);
    const engine::Vec3 side = cross(along, engine::Vec3::up()).normalized();
    for (int row = 0; row < kSamples; ++row) {
        for (int column = 0; column < kSamples; ++column) {
            const engine::Vec3 at = corner + engine::Vec3{static_cast<float>(column) * kCell, 0,
                                                          static_cast<float>(row) * kCell};
            heights.push_back(std::abs(dot(at - ridge, side)) < 2 ? height : 0.0f);
        }
    }
    engine::Object& object = runtime.createObject("Ground");
    object.transform().setPosition(corner);
    object.addComponent<engine::TerrainRenderer>(
        std::make_shared<const engine::HeightField>(kSamples, kSamples, kCell, heights),
        std::make_shared<const engine::HeightField>(kSamples, kSamples, kCell, closed));
    return object;
}

class LightPictureTest : public WindowTest {
protected:
    void startHunt(const char* season) {
        auto& prefs = runtime->preferences();
        prefs.setString(game::keys::Hint, "Done");
        prefs.setFloat(game::keys::GPTime, 300);
        prefs.setString(game::keys::GPTarget, "Soldiers");
        prefs.setInt(game::keys::GPSoldiers, 2);
        prefs.setString(game::keys::GPSeason, season);
        prefs.setString(game::keys::GPSeries, "Sniper");
        prefs.setInt(game::keys::seriesLevel(season, "Sniper"), 1);
        prefs.setString(game::keys::Musics, "False");
        runtime->loadSceneNow(*runtime->scenes().indexOf("GamePlay"));
        frames(30);
    }

    engine::Camera& camera() const { return *engine::Camera::main(*runtime); }

    // The point of the ground (or of what stands on it) under `p`.
    engine::Vec3 groundAt(engine::Vec3 p) const {
        const auto hit =
            runtime->system<engine::PhysicsWorld>().raycast({p.x, p.y + 200, p.z}, {0, -1, 0});
        return hit ? hit->point : engine::Vec3{p.x, 0, p.z};
    }

    // The ground 12 m ahead of the player and 4 m to the left, clear of the gun and the HUD.
    double groundLuminance() {
        const engine::Transform& view = camera().transform();
        engine::Vec3 ahead = view.forward();
        ahead.y = 0;
        const engine::Vec3 ground =
            groundAt(view.position() + ahead.normalized() * 12 - view.right() * 4);
        face(ground, -4);
        frames(2);
        return meanLuminance(client->capture(), camera().worldToScreenPoint(ground), 10);
    }
};

TEST_F(LightPictureTest, TheSnowGroundIsFarBrighterThanTheSpringGround) {
    startHunt("Spring");
    const double spring = groundLuminance();
    startHunt("Snow");
    const double snow = groundLuminance();
    EXPECT_GT(snow, 2 * spring) << "spring " << spring << ", snow " << snow;
    EXPECT_GT(snow, 0.45) << "snow reads as white";
}

TEST_F(LightPictureTest, AStructuresShadowIsDarkerThanTheLitGroundBesideIt) {
    startCampaign(2);
    engine::Vec3 sun{0, -1, 0};
    for (const auto* light : runtime->findObjectsOfType<engine::Light>()) {
        sun = light->transform().forward();
    }
    // Looking across the sunlight: a block 4 m high stands beside the line of sight, its shadow
    // across the line 12 m ahead, and the ground 5 m further along the line lies in the sun.
    const engine::Vec3 level = engine::Vec3{sun.x, 0, sun.z}.normalized();
    const engine::Vec3 across = cross(level, engine::Vec3::up()).normalized();
    const engine::Vec3 eye = camera().transform().position();
    const engine::Vec3 shade = groundAt(eye + across * 12);
    const float reach = 4 * std::hypot(sun.x, sun.z) / -sun.y;
    const engine::Vec3 base = groundAt(shade - level * (0.5f * reach + 1.5f));
    engine::Object& block = runtime->createObject("Block");
    block.addComponent<engine::MeshRenderer>().mesh = "crate";
    block.transform().setPosition(base);
    block.transform().setLocalScale({2, 4, 2});
    const engine::Vec3 lit = groundAt(shade + across * 5);
    face((shade + lit) * 0.5f, 0);
    frames(2);
    const Picture picture = client->capture();
    const double inShade = meanLuminance(picture, camera().worldToScreenPoint(shade), 3);
    const double inSun = meanLuminance(picture, camera().worldToScreenPoint(lit), 3);
    EXPECT_LT(inShade, 0.75 * inSun) << "shade " << inShade << ", sun " << inSun;
}

TEST_F(LightPictureTest, ASoldierThroughTheScopeStandsOutFromTheGroundBehindHimAt100m) {
    startCampaign(2);
    runtime->findObjectOfType<game::InputControl>()->Zooming();
    frames(60);
    engine::Object& soldier = runtime->findObjectOfType<game::AIController>()->object();
    const engine::Transform& view = camera().transform();
    engine::Vec3 ahead = view.forward();
    ahead.y = 0;
    const engine::Vec3 at = groundAt(view.position() + ahead.normalized() * 100);
    soldier.transform().setPosition(at);
    const engine::Vec3 chest = at + engine::Vec3{0, 1.1f, 0};
    face(chest, 0.3f);
    frames(2);
    soldier.transform().setPosition(at);  // where he walked in those frames, he stands again
    const Picture shown = client->capture();
    const auto renderers = soldier.getComponentsInChildren<engine::Renderer>();
    for (engine::Renderer* renderer : renderers) renderer->setEnabled(false);
    const Picture hidden = client->capture();
    for (engine::Renderer* renderer : renderers) renderer->setEnabled(true);
    // The figure's pixels and what they hide: how much he covers, and how far his brightness
    // stands from the ground's behind him.
    const engine::Vec3 centre = camera().worldToScreenPoint(chest);
    double figure = 0, behind = 0;
    int pixels = 0;
    for (int y = static_cast<int>(centre.y) - 80; y < static_cast<int>(centre.y) + 80; ++y) {
        for (int x = static_cast<int>(centre.x) - 40; x < static_cast<int>(centre.x) + 40; ++x) {
            const unsigned char* h = hidden.at(x, y);
            if (distance(shown.at(x, y), {h[0], h[1], h[2]}) <= 24) continue;
            figure += luminance(shown.at(x, y));
            behind += luminance(h);
            ++pixels;
        }
    }
    ASSERT_GT(pixels, 60) << "the soldier is a figure through the scope, not a speck";
    const double contrast = std::abs(figure - behind) / behind;
    EXPECT_GT(contrast, 0.3) << "figure " << figure / pixels << ", behind " << behind / pixels;
}

TEST_F(LightPictureTest, AHillsShadowDarkensTheLevelGroundBehindIt) {
    startCampaign(2);
    for (auto* terrain : runtime->findObjectsOfType<engine::TerrainRenderer>()) {
        terrain->setEnabled(false);
    }
    const engine::Vec3 sun = drawnSun(*runtime);
    // Looking across the sunlight over level ground; a ridge runs beside the line of sight, 6 m
    // towards the sun, high enough that its shadow reaches 4 m past the line.
    const engine::Vec3 level = engine::Vec3{sun.x, 0, sun.z}.normalized();
    const engine::Vec3 across = cross(level, engine::Vec3::up()).normalized();
    const engine::Vec3 eye = camera().transform().position();
    const engine::Vec3 foot{eye.x, eye.y - 1.7f, eye.z};
    const engine::Vec3 corner = foot - engine::Vec3{40, 0, 40};
    const float elevation = -sun.y / std::hypot(sun.x, sun.z);  // the tangent of its angle
    engine::Object& flat = groundWithRidge(*runtime, corner, foot, across, 0);
    engine::Object& ridged =
        groundWithRidge(*runtime, corner, foot - level * 6, across, (6 + 2 + 4) * elevation);
    // Beside the sight's cross, which would brighten the patch measured.
    const engine::Vec3 spot = foot + across * 12;
    face(spot, 5);
    const auto luminanceWith = [&](engine::Object& shown, engine::Object& hidden) {
        shown.setActive(true);
        hidden.setActive(false);
        frames(2);
        return meanLuminance(client->capture(), camera().worldToScreenPoint(spot), 3);
    };
    const double open = luminanceWith(flat, ridged);
    const double behind = luminanceWith(ridged, flat);
    EXPECT_LT(behind, 0.75 * open) << "behind the ridge " << behind << ", open " << open;
}

}  // namespace
}  // namespace client::testing
