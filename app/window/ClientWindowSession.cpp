/*
 * Opens the client's window on a runtime and drives the two together, frame by frame. When no
 * window can be had, open returns null and the reason goes to the error stream, so the caller can
 * run headless. Normal play, a watched replay and the bot all advance through step, which polls
 * events, runs the game and then presents the result.
 */
#include "app/window/ClientWindowSession.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "app/human/HumanAutoplay.h"
#include "client/Client.h"
#include "engine/core/Runtime.h"
#include "engine/render/DisplaySettings.h"
#include "profile/DamagedDocuments.h"

namespace app {

namespace {

// A frame that took longer (a stall, a breakpoint) is stepped as this long, so nothing jumps.
constexpr float kLongestFrame = 0.1f;

}  // namespace

bool WindowSession::linked() {
    return true;
}

std::unique_ptr<WindowSession> WindowSession::open(engine::Runtime& runtime, const Options& options,
                                                   std::ostream& err) {
    if (options.headless) return nullptr;
    if (!client::Client::displayAvailable()) {
        err << "dunmere: no display; running headless\n";
        return nullptr;
    }
    // The player's settings, with this run's overrides (game::Settings::apply).
    const auto& display = runtime.state<engine::DisplaySettings>();
    client::WindowOptions window;
    window.width = display.size.width;
    window.height = display.size.height;
    window.mode = display.mode;
    window.vsync = display.vsync;
    // Covers the whole opening, so an exception from any part of it falls back to headless instead
    // of ending the program.
    try {
        auto opened =
            std::make_unique<client::Client>(runtime, runtime.resources().dataDir(), window);
        err << "dunmere: playing in a window\n";
        // The window goes on without what a damaged file held; the menu tells the player.
        for (const std::string& damaged : opened->damagedFiles()) {
            game::DamagedDocuments::report(runtime, damaged);
        }
        return std::make_unique<ClientWindowSession>(runtime, std::move(opened));
    } catch (const std::exception& error) {
        err << "dunmere: " << error.what() << "; running headless\n";
        return nullptr;
    }
}

ClientWindowSession::ClientWindowSession(engine::Runtime& runtime,
                                         std::unique_ptr<client::Client> client)
    : runtime_(runtime), client_(std::move(client)) {}

// Defined here, where client::Client is a complete type, as unique_ptr needs to delete it.
ClientWindowSession::~ClientWindowSession() = default;

void ClientWindowSession::watchOnly() {
    watching_ = true;
    client_->watchOnly();
}

void ClientWindowSession::step(float frameTime) {
    // Once a watched replay has ended, further calls do nothing: neither the game nor the window
    // advances.
    if (watchEnded_) return;
    if (!client_->pollEvents()) {
        // A watched replay ends where the player left it, without asking the game to quit.
        if (watching_) {
            watchEnded_ = true;
            return;
        }
        // Only requests the quit; this frame is still stepped and presented, and runUntilQuit
        // stops at its next check.
        runtime_.quit();
    }
    client_->beginFrame();
    runtime_.step(frameTime);
    client_->present();
}

void ClientWindowSession::runUntilQuit() {
    auto last = std::chrono::steady_clock::now();
    while (!runtime_.quitRequested()) {
        const auto now = std::chrono::steady_clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        // A stall of 2.5 seconds is stepped as 0.1, so game time falls behind the clock rather
        // than catching up.
        step(std::clamp(elapsed, 0.0f, kLongestFrame));
    }
}

int ClientWindowSession::playAsHuman(const Options& options, std::ostream& out) {
    // The bot advances the game through this session's own step, so the events it queues are
    // polled like a player's.
    return runHumanAutoplay(
        runtime_, client_->window(), options, [this](float frameTime) { step(frameTime); }, out);
}

void ClientWindowSession::screenshot(const std::filesystem::path& file) {
    std::string error;
    if (!client_->screenshot(file, error)) {
        throw std::runtime_error("cannot write the screenshot " + file.string() + ": " + error);
    }
}

}  // namespace app
