#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 2, -10});
        camera.fieldOfView = 90;
    }

    Runtime runtime;
    Object& eye = runtime.createObject("Main Camera");
    Camera& camera = eye.addComponent<Camera>();
};

struct ProjectionCase {
    Vec3 world;
    Vec3 screen;
};

class ProjectionTest : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(ProjectionTest, KnownPointsLandWhereExpected) {
    const ProjectionCase c = GetParam();
    const Vec3 screen = camera.worldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-2);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-2);
    EXPECT_NEAR(screen.z, c.screen.z, 1e-4);
}

// With a 90 degree vertical view, a point as far up as it is ahead touches the top edge.
INSTANTIATE_TEST_SUITE_P(Points, ProjectionTest,
                         ::testing::Values(ProjectionCase{{0, 2, 0}, {640, 360, 10}},
                                           ProjectionCase{{0, 12, 0}, {640, 720, 10}},
                                           ProjectionCase{{-10 * 1280.0f / 720, 2, 0},
                                                          {0, 360, 10}},
                                           ProjectionCase{{0, 2, -15}, {640, 360, -5}}));

TEST_F(CameraTest, ProjectionFollowsTheCameraTurnAndTheScreenSize) {
    runtime.state<RenderSettings>().screenWidth = 800;
    runtime.state<RenderSettings>().screenHeight = 600;
    eye.transform().setEulerAngles({0, 90, 0});
    const Vec3 ahead = camera.worldToScreenPoint({10, 2, -10});
    EXPECT_NEAR(ahead.x, 400, 1e-2);
    EXPECT_NEAR(ahead.y, 300, 1e-2);
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    EXPECT_LT(camera.worldToScreenPoint({-10, 2, -10}).z, 0);
}

TEST_F(CameraTest, MainCameraIsTheEnabledTaggedOne) {
    EXPECT_EQ(Camera::main(runtime), &camera);
    camera.setEnabled(false);
    EXPECT_EQ(Camera::main(runtime), nullptr);
    camera.setEnabled(true);
    EXPECT_EQ(Camera::main(runtime), &camera);
    eye.setTag("Untagged");  // the answer is cached, but never past a change of tag
    EXPECT_EQ(Camera::main(runtime), nullptr);
}

TEST(ParticleSystem, NonLoopingEffectStopsAfterItsDurationWithItsChildren) {
    Runtime runtime;
    Object& burst = runtime.createObject("Burst");
    ParticleSystem& effect = burst.addComponent<ParticleSystem>();
    ParticleSystem& sparks = runtime.createObject("Sparks", &burst).addComponent<ParticleSystem>();
    effect.loop = false;
    effect.duration = 0.25f;
    effect.play();
    EXPECT_TRUE(sparks.isPlaying());
    for (int i = 0; i < 3; ++i) runtime.step(kFrame);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(sparks.isPlaying());
    effect.stop(false);
    EXPECT_TRUE(sparks.isPlaying());
    effect.stop();
    EXPECT_FALSE(sparks.isPlaying());
}

TEST(LineRenderer, PointOutOfRangeIsAWarning) {
    Runtime runtime;
    LineRenderer& line = runtime.createObject("Laser").addComponent<LineRenderer>();
    line.setPositionCount(2);
    line.setPosition(1, {0, 0, 5});
    line.setPosition(2, {0, 0, 9});
    EXPECT_EQ(line.positions(), (std::vector<Vec3>{{0, 0, 0}, {0, 0, 5}}));
    EXPECT_TRUE(runtime.log().contains(LogLevel::Warning, "Laser"));
}

}  // namespace
}  // namespace engine
