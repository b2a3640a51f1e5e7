#include "app/Runner.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>

#include "ads/AdSettings.h"
#include "app/Autoplay.h"
#include "app/Console.h"
#include "app/DataFolder.h"
#include "app/MenuAutoplay.h"
#include "app/Numbers.h"
#include "app/Recorder.h"
#include "app/Replay.h"
#include "app/RunLog.h"
#include "app/SceneTree.h"
#include "app/WindowSession.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "menus/DeveloperMode.h"
#include "mission/ProfileBounds.h"
#include "profile/Settings.h"
#include "profile/UpdateSettings.h"
#include "scenes/Registry.h"

namespace app {

namespace {

std::uint64_t seedFor(const Options& options) {
    if (options.seed) return *options.seed;
    std::random_device device;
    // Two draws fill 64 bits, the first the high half and the second the low half. The recorder
    // reads the seed back from the runtime, so a random one reaches the log as well.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::optional<int> firstScene(const engine::SceneRegistry& scenes, const std::string& wanted) {
    if (wanted.empty()) return scenes.count() > 0 ? std::optional<int>(0) : std::nullopt;
    // A number is tried before a name, so "3" means index 3 even if a scene had that name. nameAt
    // then refuses an index outside the registry.
    auto index = parseNumber<int>(wanted);
    if (!index) index = scenes.indexOf(wanted);
    if (!index || !scenes.nameAt(*index)) return std::nullopt;
    return index;
}

// The frames --frames or --seconds ask for; none means "until the game quits".
std::optional<long> frameLimit(const Options& options) {
    // --frames wins over --seconds. Seconds round up to whole frames: 0.25 seconds at 50 frames
    // per second is 12.5, so 13 frames run.
    if (options.frames) return options.frames;
    if (options.seconds) return static_cast<long>(std::ceil(*options.seconds * options.fps));
    return std::nullopt;
}

// Runs frames until the limit or until the game quits; with `out`, each scene entered is named.
// With a window, each frame also reads its events and draws.
void runFrames(engine::Runtime& runtime, const Options& options, std::optional<long> limit,
               std::ostream* out, WindowSession* window) {
    std::string shown;
    // The quit request is tested before each frame, so a game that quits early ends the loop below
    // the limit.
    for (long frame = 0; !runtime.quitRequested() && (!limit || frame < *limit); ++frame) {
        if (out && runtime.currentSceneName() != shown) {
            shown = runtime.currentSceneName();
            *out << "scene " << shown << '\n';
        }
        if (window) {
            window->step(options.frameTime());
        } else {
            runtime.step(options.frameTime());
        }
    }
}

// Standard input for "-", else the file opened into `file`; null when it cannot be read.
std::istream* openScript(const std::string& path, std::ifstream& file) {
    // The result points at std::cin or at the caller's `file`, so `file` must live as long as the
    // script is read.
    if (path == "-") return &std::cin;
    file.open(path);
    return file ? &file : nullptr;
}

// Lets the console step and draw through the window when there is one, and tells the recorder
// every command it runs.
void connectConsole(Console& console, WindowSession* window, Recorder* recorder) {
    if (window) {
        console.setStepper([window](float frameTime) { window->step(frameTime); });
        console.setScreenshotTaker([window](const std::string& file) { window->screenshot(file); });
    }
    if (recorder) {
        console.setCommandListener([recorder](std::string_view line) { recorder->command(line); });
    }
}

// Writes --screenshot, the window's last frame, at the end of a run; false (after saying why)
// when there is no window or the file cannot be written.
bool writeScreenshot(const Options& options, WindowSession* window, std::ostream& err) {
    if (!window) {
        err << "dunmere: the run has no window, so no screenshot was written\n";
        return false;
    }
    try {
        window->screenshot(options.screenshot);
    } catch (const std::exception& error) {
        err << "dunmere: " << error.what() << '\n';
        return false;
    }
    return true;
}

// Loads the first scene and runs it: at the real pace in the window until the game quits, for
// the frame limit, or by the script; then quits the runtime, the window still open. Returns the
// exit code.
int runScene(engine::Runtime& runtime, const Options& options, std::istream* script,
             Recorder* recorder, std::ostream& out, std::ostream& err) {
    auto scene = firstScene(runtime.scenes(), options.scene);
    if (!scene) {
        err << "dunmere: scene '" << options.scene << "' is not in the build\n";
        return kExitBadOptions;
    }
    if (recorder) recorder->command("scene load " + std::to_string(*scene));
    std::unique_ptr<WindowSession> window = WindowSession::open(runtime, options, err);
    runtime.loadSceneNow(*scene);

    Console console(runtime, out, options.frameTime());
    console.setLogEcho(!script);
    connectConsole(console, window.get(), recorder);
    auto limit = frameLimit(options);
    const bool played = window && !limit && !script;
    if (played) {
        window->runUntilQuit();
    } else if (limit || !script) {
        runFrames(runtime, options, limit, script ? nullptr : &out, window.get());
    }
    int failedLines = script ? console.run(*script) : 0;
    if (!script && !played) printTree(runtime, out);
    int exitCode = failedLines > 0 ? kExitScriptFailed : 0;
    if (!options.screenshot.empty() && !writeScreenshot(options, window.get(), err)) {
        exitCode = kExitScriptFailed;
    }
    runtime.quit();
    return exitCode;
}

// `--autoplay --human`: the bot plays in the window; without one it cannot play at all.
int runHumanInWindow(engine::Runtime& runtime, const Options& options, std::ostream& out,
                     std::ostream& err) {
    std::unique_ptr<WindowSession> window = WindowSession::open(runtime, options, err);
    if (!window) {
        err << "dunmere: --human plays in a window, and none could be opened\n";
        return kExitBadOptions;
    }
    int exitCode = window->playAsHuman(options, out);
    if (!options.screenshot.empty() && !writeScreenshot(options, window.get(), err)) {
        exitCode = kExitScriptFailed;
    }
    runtime.quit();
    return exitCode;
}

}  // namespace

std::unique_ptr<engine::Runtime> makeRuntime(const Options& options, std::ostream& err) {
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.userDataDir = engine::files::userDataFolder();
    std::filesystem::path profile =
        options.profile.empty()
            ? engine::SqlitePreferenceStore::defaultPath(runtimeOptions.userDataDir)
            : options.profile;
    // A replay starts from the profile in its log and leaves the player's own alone.
    if (options.replay.empty()) {
        runtimeOptions.preferences = std::make_unique<engine::SqlitePreferenceStore>(profile);
    }
    runtimeOptions.dataDir = dataFolderFor(options);
    runtimeOptions.clockStart = options.clock;
    runtimeOptions.seed = seedFor(options);
    auto runtime = std::make_unique<engine::Runtime>(std::move(runtimeOptions));
    attachRunLog(*runtime, options, err);
    runtime->state<engine::NavCacheSettings>().folder =
        engine::files::userFolder(engine::files::UserFolder::Cache) / "navmesh";
    runtime->state<game::DeveloperMode>().on = options.dev;
    if (!options.updates.empty()) {
        runtime->state<game::UpdateSettings>() = game::UpdateSettings::fromBaseUrl(options.updates);
    }
    if (!options.ads.empty()) {
        runtime->state<game::AdSettings>().forcedMode = game::adModeNamed(options.ads);
    }
    auto& overrides = runtime->state<game::SettingOverrides>().values;
    for (const auto& [key, value] : options.settings) overrides[key] = value;
    game::Settings::apply(*runtime);
    scenes::registerAll(runtime->scenes());
    return runtime;
}

int runApplication(const Options& options, std::ostream& out, std::ostream& err) {
    if (!options.replay.empty()) return runReplay(options, out, err);
    std::ifstream scriptFile;
    std::istream* script = options.script ? openScript(*options.script, scriptFile) : nullptr;
    if (options.script && !script) {
        err << "dunmere: cannot read the script '" << *options.script << "'\n";
        return kExitBadOptions;
    }
    std::unique_ptr<engine::Runtime> runtime;
    try {
        runtime = makeRuntime(options, err);
    } catch (const std::exception& error) {
        err << "dunmere: " << error.what() << '\n';
        return kExitBadOptions;
    }
    // Before anything reads the profile, and before a recorder takes it as the run's start.
    game::keepProfileInBounds(*runtime);
    std::ofstream recordFile;
    std::unique_ptr<Recorder> recorder;
    if (!options.record.empty()) {
        recordFile.open(options.record);
        if (!recordFile) {
            err << "dunmere: cannot write the record '" << options.record.string() << "'\n";
            return kExitBadOptions;
        }
        recorder =
            std::make_unique<Recorder>(*runtime, recordFile, runtime->seed(), options.frameTime());
    }
    if (options.autoplay && options.human) return runHumanInWindow(*runtime, options, out, err);
    if (options.autoplay) {
        // The bot plays at the fixed frame time of the headless runner.
        const int outcome = options.menu ? runMenuAutoplay(*runtime, options, out, recorder.get())
                                         : runAutoplay(*runtime, options, out, recorder.get());
        runtime->quit();
        return outcome;
    }
    return runScene(*runtime, options, script, recorder.get(), out, err);
}

}  // namespace app
