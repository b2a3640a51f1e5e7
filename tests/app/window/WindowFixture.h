#pragma once

// A runtime with every scene of the build, drawn by a window client on the test's display (the
// tests run under Xvfb with Mesa's software renderer), and what tests read off the pictures.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "client/Client.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "kit/MouseLook.h"
#include "menus/Message_Popup.h"
#include "profile/ProfileKeys.h"
#include "scenes/Registry.h"

namespace client::testing {

constexpr float kFrame = 1.0f / 60;

// A colour the picture must (or must not) show, with how far a pixel may stray from it.
struct Rgb {
    int r, g, b;
};

inline int distance(const unsigned char* pixel, Rgb c) {
    return std::abs(pixel[0] - c.r) + std::abs(pixel[1] - c.g) + std::abs(pixel[2] - c.b);
}

// Pixels of the box `half` pixels either side of `at` (a screen point) that differ between two
// pictures: what a thing shown in one and hidden in the other draws there, whatever lies behind.
inline int changedPixels(const Picture& with, const Picture& without, engine::Vec3 at, float half) {
    constexpr int kChanged = 40;
    int count = 0;
    for (int y = std::max(0, static_cast<int>(at.y - half));
         y < std::min(with.height, static_cast<int>(at.y + half)); ++y) {
        for (int x = std::max(0, static_cast<int>(at.x - half));
             x < std::min(with.width, static_cast<int>(at.x + half)); ++x) {
            const unsigned char* p = without.at(x, y);
            count += distance(with.at(x, y), {p[0], p[1], p[2]}) > kChanged;
        }
    }
    return count;
}

// The mean and the variance of the luminance of the pixels in `rect`.
struct Luminance {
    double mean = 0;
    double variance = 0;
};

inline Luminance luminanceOf(const Picture& picture, engine::Rect rect) {
    double sum = 0, squares = 0;
    int count = 0;
    for (int y = std::max(0, static_cast<int>(rect.min.y));
         y < std::min(picture.height, static_cast<int>(rect.max().y)); ++y) {
        for (int x = std::max(0, static_cast<int>(rect.min.x));
             x < std::min(picture.width, static_cast<int>(rect.max().x)); ++x) {
            const unsigned char* p = picture.at(x, y);
            const double luminance = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            sum += luminance;
            squares += luminance * luminance;
            ++count;
        }
    }
    if (count == 0) return {};
    const double mean = sum / count;
    return {mean, squares / count - mean * mean};
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Client::displayAvailable()) GTEST_SKIP() << "no display to open a window on";
        engine::RuntimeOptions options;
        options.dataDir = DUNMERE_DATA_DIR;
        options.seed = 11;
        runtime = std::make_unique<engine::Runtime>(std::move(options));
        scenes::registerAll(runtime->scenes());
        WindowOptions window;
        window.vsync = false;
        window.sound = false;
        client = std::make_unique<Client>(*runtime, DUNMERE_DATA_DIR, window);
        // The X server hands the new window the pointer and the keys a moment after it shows;
        // a test starts once it has them, as a player's window in front of them would. The
        // pointer is put over the window first: the mouse is captured only inside it.
        SDL_WarpMouseInWindow(SDL_GL_GetCurrentWindow(), client->drawableWidth() / 2,
                              client->drawableHeight() / 2);
        for (int wait = 0; wait < 1000 && !(SDL_GetMouseFocus() && SDL_GetKeyboardFocus());
             ++wait) {
            client->pollEvents();
            SDL_Delay(5);
        }
    }

    void TearDown() override {
        client.reset();
        runtime.reset();
    }

    // Frames as the window runs them: events, input, a step; drawn only when asked.
    void frames(int count, bool draw = false) {
        for (int i = 0; i < count; ++i) {
            client->pollEvents();
            client->beginFrame();
            runtime->step(kFrame);
            if (draw) client->present();
        }
    }

    // Campaign level `level` after its briefing, with the level's gun in hand.
    void startCampaign(int level = 1) {
        auto& prefs = runtime->preferences();
        prefs.setString(game::keys::GPSeason, "Dunmere");
        prefs.setString(game::keys::GPSeries, "Primary");
        prefs.setInt(game::keys::seriesLevel("Dunmere", "Primary"), level);
        prefs.setString(game::keys::Musics, "False");
        runtime->loadSceneNow(*runtime->scenes().indexOf("GamePlay"));
        frames(1);
        runtime->findObjectOfType<game::Message_Popup>()->Exit();
        frames(150);
    }

    engine::Rect rectOf(const char* path) const {
        engine::Object* object = runtime->find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->getComponent<engine::RectTransform>()->screenRect()
                      : engine::Rect{};
    }

    // A press and release of the left mouse button at a point from the lower left, in pixels.
    void click(engine::Vec2 press, engine::Vec2 release) const {
        pushMouse(SDL_MOUSEBUTTONDOWN, press);
        pushMouse(SDL_MOUSEBUTTONUP, release);
    }

    void pushMouse(Uint32 type, engine::Vec2 at) const {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<int>(at.x);
        event.button.y = client->drawableHeight() - static_cast<int>(at.y);
        SDL_PushEvent(&event);
    }

    void pushFinger(Uint32 type, engine::Vec2 at) const {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = 7;
        event.tfinger.x = at.x / static_cast<float>(client->drawableWidth());
        event.tfinger.y = 1 - at.y / static_cast<float>(client->drawableHeight());
        SDL_PushEvent(&event);
    }

    // Turns the player and the view so that `target` sits `sideDegrees` right of the centre.
    void face(engine::Vec3 target, float sideDegrees) const {
        engine::Object* player = runtime->findWithTag("Player");
        auto* look = engine::Camera::main(*runtime)->object().getComponent<kit::MouseLook>();
        const engine::Vec3 eye = engine::Camera::main(*runtime)->transform().position();
        const engine::Vec3 line = target - eye;
        const float yaw = std::atan2(line.x, line.z) * engine::kRadToDeg - sideDegrees;
        const float pitch = std::atan2(line.y, std::hypot(line.x, line.z)) * engine::kRadToDeg;
        player->transform().setRotation(engine::Quat::euler(0, yaw, 0));
        look->pitch = pitch;
    }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<Client> client;
};

}  // namespace client::testing
