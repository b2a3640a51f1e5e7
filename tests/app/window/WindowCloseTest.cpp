// The window's close button in the middle of a mission: the game quits through the window
// session as a player's click on the title bar's cross makes it, counts the play time and
// leaves the profile on disk with it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "app/window/ClientWindowSession.h"
#include "client/Client.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "menus/Message_Popup.h"
#include "profile/ProfileKeys.h"
#include "scenes/Registry.h"
#include "support/TempFolder.h"

namespace client::testing {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(WindowClose, MidMissionAddsThePlayTimeAndCommitsTheProfile) {
    if (!Client::displayAvailable()) GTEST_SKIP() << "no display to open a window on";
    support::TempFolder folder;
    const auto profile = folder / "profile.db";
    engine::RuntimeOptions options;
    options.dataDir = DUNMERE_DATA_DIR;
    options.preferences = std::make_unique<engine::SqlitePreferenceStore>(profile);
    engine::Runtime runtime(std::move(options));
    scenes::registerAll(runtime.scenes());
    WindowOptions window;
    window.vsync = false;
    window.sound = false;
    app::ClientWindowSession session(runtime,
                                     std::make_unique<Client>(runtime, DUNMERE_DATA_DIR, window));
    auto& prefs = runtime.preferences();
    prefs.setString(game::keys::GPSeason, "Dunmere");
    prefs.setString(game::keys::GPSeries, "Primary");
    prefs.setInt(game::keys::seriesLevel("Dunmere", "Primary"), 1);
    prefs.setFloat(game::keys::Timer, 10);
    runtime.loadSceneNow(*runtime.scenes().indexOf("GamePlay"));
    session.step(kFrame);
    runtime.findObjectOfType<game::Message_Popup>()->Exit();
    for (int frame = 0; frame < 180; ++frame) session.step(kFrame);

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&close);
    session.step(kFrame);
    ASSERT_TRUE(runtime.quitRequested());

    // Another reader of the file, while the game still holds it: the commit is on disk.
    engine::SqlitePreferenceStore onDisk(profile);
    EXPECT_GE(onDisk.getFloat(game::keys::Timer), 10 + 2.9f);
}

}  // namespace
}  // namespace client::testing
