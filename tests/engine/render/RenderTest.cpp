/*
 * Checks the camera's projection and main-camera lookup, how particle effects start and stop with
 * their children, and the bounds check of line points. The camera tests share a fixture with one
 * tagged camera at (0, 2, -10) looking along +z, and expected pixels follow from a 1280x720 screen
 * unless a test changes it. The particle and line tests each build a runtime of their own and need
 * no camera.
 */
#include <gtest/gtest.h>

#include <cmath>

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
    // The order of these three members matters: the object is made by the runtime and the camera
    // is added to the object, all before the constructor body uses them.
    Object& eye = runtime.createObject("Main Camera");
    Camera& camera = eye.addComponent<Camera>();
};

// Screen x and y are pixels from the bottom left, and z is the distance ahead of the camera,
// negative behind it. From z = -10, a point at z = 0 gives 10 and one at z = -15 gives -5. At 10
// ahead, half the view is 10 high and 10 * 1280 / 720 wide, which puts the third point on the left
// edge.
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
    // A quarter turn about y makes the camera look along +x, so (10, 2, -10) lies 10 straight
    // ahead at the centre of 800x600, and (-10, 2, -10) lies behind.
    eye.transform().setEulerAngles({0, 90, 0});
    const Vec3 ahead = camera.worldToScreenPoint({10, 2, -10});
    EXPECT_NEAR(ahead.x, 400, 1e-2);
    EXPECT_NEAR(ahead.y, 300, 1e-2);
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    EXPECT_LT(camera.worldToScreenPoint({-10, 2, -10}).z, 0);
}

// The projection is kept between calls; every change that moves the picture must show at once.
TEST_F(CameraTest, KeptProjectionFollowsEveryChangeOfTheView) {
    Object& rig = runtime.createObject("Rig");
    eye.transform().setParent(&rig.transform());
    const Vec3 point{0, 2, 0};
    ASSERT_NEAR(camera.worldToScreenPoint(point).x, 640, 1e-2);

    rig.transform().setPosition({5, 0, 0});  // the parent moves, the camera with it
    EXPECT_NEAR(camera.worldToScreenPoint(point).z, 10, 1e-4);
    // The camera went 5 to the right, so the same point now appears left of the centre.
    EXPECT_LT(camera.worldToScreenPoint(point).x, 640);
    rig.transform().setPosition({0, 0, 0});
    EXPECT_NEAR(camera.worldToScreenPoint(point).x, 640, 1e-2);

    camera.fieldOfView = 10;
    // The point is 1 above the axis and 10 ahead, with a half angle of 5 degrees: 360 + 360 /
    // 0.0875 / 10 is about 771. That is above the 720 top edge, so the result must not be clamped.
    EXPECT_NEAR(camera.worldToScreenPoint({0, 3, 0}).y, 360 + 360 / std::tan(5 * kDegToRad) / 10,
                1e-1);
    runtime.state<RenderSettings>().screenHeight = 360;
    EXPECT_NEAR(camera.worldToScreenPoint(point).y, 180, 1e-2);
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
    // Three frames make 0.3 s, just past the duration of 0.25 s. Running out ends only the effect
    // itself; the child it started plays on.
    for (int i = 0; i < 3; ++i) runtime.step(kFrame);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(sparks.isPlaying());
    // Passing false leaves the children playing, while the plain stop() below reaches them even
    // though the parent has already ended.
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
    // With a count of 2 the valid indices are 0 and 1. Index 2 must neither grow the line nor
    // change a point, and the warning names the object.
    line.setPosition(2, {0, 0, 9});
    EXPECT_EQ(line.positions(), (std::vector<Vec3>{{0, 0, 0}, {0, 0, 5}}));
    EXPECT_TRUE(runtime.log().contains(LogLevel::Warning, "Laser"));
}

}  // namespace
}  // namespace engine
