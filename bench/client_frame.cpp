// One window frame at 1280x720 on this machine's OpenGL (Mesa's software renderer under Xvfb in
// CI): the step, the drawing and the swap, timed frame by frame, on the densest campaign layout
// (the fortress, 32 enemies) and on the densest hunt (the most parts), at each graphics quality
// (low, medium, high), with Mesa's renderer on 1 and on 4 threads side by side (LP_NUM_THREADS,
// set before the window opens).
//   WindowFrame       a mission in play. Goals: a median frame under 8 ms on 4 threads at the
//                     high quality and under 16.7 ms on 1 thread at the low one, and at most
//                     1 ms of the client's own CPU time per frame (traversal, batching, UI
//                     layout), reported as ClientCPU_ms with the DrawCalls (at most 150); this
//                     is the one place those goals are stated. Beside them: the CPU time
//                     per frame of the main thread (the step, the client and the driver's share
//                     on that thread) and of the whole process (Mesa's own threads too), and
//                     how many render threads Mesa started, which proves that LP_NUM_THREADS
//                     took.
//   MissionFirstFrame loading the mission again in a window that has drawn it once (the caches
//                     warm) up to its first frame shown. Goal: 300 ms.
//   StartUpToMenu     spawning `dunmere --scene Main --frames 1` on the display to its exit: the
//                     program, the window, its shaders, the main menu and its first frame (and
//                     the shutdown, which keeps this an upper bound). Goal: 1.5 s.
// How long each case runs comes from the command line (--benchmark_min_time=S,
// --benchmark_repetitions=N); `make bench-window` runs them long enough for a p99.
// Needs a display (run it under scripts/on-xvfb); without one it reports an error and measures
// nothing.

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Figures.h"
#include "Spawn.h"

#include "client/Client.h"
#include "engine/core/Runtime.h"
#include "engine/render/GraphicsQuality.h"
#include "menus/Message_Popup.h"
#include "mission/HuntMission.h"
#include "profile/ProfileKeys.h"
#include "scenes/HuntLayout.h"
#include "scenes/Registry.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kDensestLevel = 10;
// A time limit no run reaches, in seconds.
constexpr float kEndlessHunt = 100000;

enum class Mission { Campaign, Hunt };

double cpuMilliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The threads of this process that llvmpipe runs its rasterizer on ("llvmpipe-0", ...).
int renderThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind("llvmpipe", 0) == 0) ++count;
    }
    return count;
}

struct WindowedMission {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<client::Client> window;

    void frame() const {
        window->pollEvents();
        window->beginFrame();
        runtime->step(kFrame);
        window->present();
    }
};

// The shipped hunt with the most parts: the most to draw.
const scenes::HuntLevel& densestHunt(const scenes::HuntingData& data) {
    const scenes::HuntLevel* densest = &data.levels.front();
    for (const scenes::HuntLevel& level : data.levels) {
        if (level.parts.list().size() > densest->parts.list().size()) densest = &level;
    }
    return *densest;
}

void selectMission(engine::Runtime& runtime, Mission mission) {
    auto& prefs = runtime.preferences();
    if (mission == Mission::Campaign) {
        prefs.setString(game::keys::GPSeason, "Dunmere");
        prefs.setString(game::keys::GPSeries, "Primary");
        prefs.setInt(game::keys::seriesLevel("Dunmere", "Primary"), kDensestLevel);
        return;
    }
    const scenes::HuntingData data =
        scenes::readHuntingData(*runtime.resources().text(game::kHuntsResource));
    prefs.setString(game::keys::Hint, "Done");
    game::writeHuntSelection(prefs, densestHunt(data).mission, {});
    prefs.setFloat(game::keys::GPTime, kEndlessHunt);
}

// Loads the selected mission and shows its first frame; a campaign's briefing is closed.
void startMission(const WindowedMission& mission) {
    mission.runtime->loadSceneNow(*mission.runtime->scenes().indexOf("GamePlay"));
    mission.frame();
    if (auto* briefing = mission.runtime->findObjectOfType<game::Message_Popup>()) {
        briefing->Exit();
    }
}

WindowedMission windowedMission(Mission kind, engine::GraphicsQuality quality, int threads) {
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
    WindowedMission mission;
    engine::RuntimeOptions options;
    options.dataDir = DUNMERE_DATA_DIR;
    options.seed = 5;
    mission.runtime = std::make_unique<engine::Runtime>(std::move(options));
    scenes::registerAll(mission.runtime->scenes());
    selectMission(*mission.runtime, kind);
    engine::GraphicsQualitySetting::store(mission.runtime->preferences(), quality);
    client::WindowOptions window;
    window.vsync = false;
    window.sound = false;
    mission.window = std::make_unique<client::Client>(*mission.runtime, DUNMERE_DATA_DIR, window);
    startMission(mission);
    for (int frame = 0; frame < 300; ++frame) mission.frame();
    return mission;
}

bool needsDisplay(benchmark::State& state) {
    if (client::Client::displayAvailable()) return true;
    state.SkipWithError("no display: run under scripts/on-xvfb");
    return false;
}

void WindowFrame(benchmark::State& state) {
    if (!needsDisplay(state)) return;
    const WindowedMission mission = windowedMission(
        static_cast<Mission>(state.range(0)), static_cast<engine::GraphicsQuality>(state.range(1)),
        static_cast<int>(state.range(2)));
    double clientSeconds = 0;
    int drawCalls = 0;
    bench::FrameTimes frames;
    const double threadStart = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        mission.frame();
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        state.SetIterationTime(us / 1e6);
        frames.add(us);
        clientSeconds += mission.window->stats().clientSeconds;
        drawCalls = mission.window->stats().drawCalls;
    }
    const auto perFrame = [&](double total) {
        return total / static_cast<double>(state.iterations());
    };
    frames.report(state);
    state.counters["ClientCPU_ms"] = perFrame(clientSeconds * 1000);
    state.counters["MainThreadCPU_ms"] =
        perFrame(cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - threadStart);
    state.counters["ProcessCPU_ms"] =
        perFrame(cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart);
    state.counters["render_threads"] = renderThreads();
    state.counters["DrawCalls"] = drawCalls;
}

void MissionFirstFrame(benchmark::State& state) {
    if (!needsDisplay(state)) return;
    const WindowedMission mission =
        windowedMission(static_cast<Mission>(state.range(0)),
                        static_cast<engine::GraphicsQuality>(state.range(1)), 4);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        startMission(mission);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void StartUpToMenu(benchmark::State& state) {
    if (!needsDisplay(state)) return;
    setenv("LP_NUM_THREADS", "4", 1);
    const support::TempFolder folder;
    const std::string profile = (folder / "profile.db").string();
    for (auto _ : state) {
        if (!bench::runToExit({DUNMERE_BINARY, "--scene", "Main", "--frames", "1", "--vsync", "off",
                               "--profile", profile})) {
            state.SkipWithError("dunmere did not run");
            break;
        }
    }
}

// The quality's argument is engine::GraphicsQuality's number: 0 low, 1 medium, 2 high.
BENCHMARK(WindowFrame)
    ->ArgNames({"campaign0_hunt1", "quality", "LP_NUM_THREADS"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {1, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(MissionFirstFrame)
    ->ArgNames({"campaign0_hunt1", "quality"})
    ->ArgsProduct({{0, 1}, {0, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(StartUpToMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
