// SDL's events reaching the game through the window: mouse clicks on widgets, a game
// controller's stick, a finger on the on-screen fire button.
#include <gtest/gtest.h>

#include <cmath>

#include "WindowFixture.h"
#include "engine/render/EffectLog.h"
#include "engine/ui/Button.h"

namespace client::testing {
namespace {

struct ClickCase {
    const char* name;
    bool pressOnButton;
    bool releaseOnButton;
    bool interactable;
    bool clicks;
};

class MouseClickTest : public WindowTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MouseClickTest, AButtonRunsItsListenersWhenPressedAndReleasedOverIt) {
    const ClickCase& c = GetParam();
    runtime->loadSceneNow(0);
    auto* button = runtime->find("Canvas/RetryButton")->getComponent<engine::Button>();
    button->setInteractable(c.interactable);
    int clicks = 0;
    button->onClick().addListener([&clicks] { ++clicks; });
    const engine::Vec2 on = rectOf("Canvas/RetryButton").center();
    const engine::Vec2 off{40, 40};
    click(c.pressOnButton ? on : off, c.releaseOnButton ? on : off);
    client->pollEvents();
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Presses, MouseClickTest,
                         ::testing::Values(ClickCase{"PressAndReleaseOver", true, true, true, true},
                                           ClickCase{"DraggedOff", true, false, true, false},
                                           ClickCase{"DraggedOn", false, true, true, false},
                                           ClickCase{"NotInteractable", true, true, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(WindowTest, AVirtualGamepadsLeftStickWalksThePlayerForwards) {
    // SDL drops a controller's input while no window of the process has the focus, which an
    // Xvfb window without a window manager may not have.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    startCampaign(1);
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    frames(2);
    EXPECT_EQ(client->input().controllerCount(), 1);

    engine::Object* player = runtime->findWithTag("Player");
    // SDL may hold back a stick's first values after it opens; a stick that keeps moving gets
    // through with some later event pump.
    for (int frame = 0; frame < 60 && runtime->input().axisRaw("Joystick Move Y") < 0.5f; ++frame) {
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, frame % 2 ? -32767 : -30000);
        frames(1);
    }
    ASSERT_GT(runtime->input().axisRaw("Joystick Move Y"), 0.5f) << "the stick never arrived";
    const engine::Vec3 forward = player->transform().forward();
    const engine::Vec3 before = player->transform().position();
    frames(60);
    const float walked = dot(player->transform().position() - before, forward);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    frames(2);
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    frames(2);
    EXPECT_GT(walked, 1.0f) << "metres walked forwards in a second";
    EXPECT_EQ(client->input().controllerCount(), 0) << "unplugged";
}

TEST_F(WindowTest, AFingerOnTheFireButtonFiresThePlayersGun) {
    startCampaign(1);
    const auto& tracers = runtime->state<engine::EffectLog>().tracers();
    auto playerShots = [&] {
        return std::count_if(tracers.begin(), tracers.end(),
                             [](const auto& t) { return t.fromPlayer; });
    };
    const auto before = playerShots();
    const engine::Vec2 fire = rectOf("Canvas/Gameplay/Fire").center();
    pushFinger(SDL_FINGERDOWN, fire);
    pushFinger(SDL_FINGERUP, fire);
    frames(5);
    EXPECT_EQ(playerShots(), before + 1);
}

// At the default look speed a mouse count turns the view 0.066 degrees, up as much as sideways.
TEST_F(WindowTest, AMouseCountTurnsTheViewAFixedAngleOnBothAxes) {
    startCampaign(1);
    frames(2);
    ASSERT_TRUE(client->input().captured()) << "the pointer is captured in play";
    engine::Object* player = runtime->findWithTag("Player");
    auto* look = engine::Camera::main(*runtime)->object().getComponent<kit::MouseLook>();
    const float yaw = player->transform().eulerAngles().y;
    const float pitch = look->pitch;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 100;
    motion.motion.yrel = -100;
    SDL_PushEvent(&motion);
    frames(1);
    const float turned = std::remainder(player->transform().eulerAngles().y - yaw, 360.0f);
    EXPECT_NEAR(turned, 6.6f, 0.01f);
    EXPECT_NEAR(look->pitch - pitch, 6.6f, 0.01f);
}

}  // namespace
}  // namespace client::testing
