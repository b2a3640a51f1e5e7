// One window frame of the densest campaign layout (the fortress, 32 enemies) at 1280x720 on
// this machine's OpenGL (Mesa's software renderer under Xvfb in CI): the step, the drawing and
// the swap, timed frame by frame, with Mesa's renderer on 1 and on 4 threads side by side
// (LP_NUM_THREADS, set before the window opens). Goals: a median frame under 8 ms, and at most
// 1 ms of the client's own CPU time per frame (traversal, batching, UI layout) on the densest
// layout, reported as ClientCPU_ms with the DrawCalls; this is the one place that goal is
// stated. Beside them: the CPU time per frame of the main thread (the step, the client and the
// driver's share on that thread) and of the whole process (Mesa's own threads too), and how many
// render threads Mesa started, which proves that LP_NUM_THREADS took. Needs a display (run it
// under xvfb-run); without one it reports an error and measures nothing.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Figures.h"

#include "client/Client.h"
#include "engine/core/Runtime.h"
#include "menus/Message_Popup.h"
#include "profile/ProfileKeys.h"
#include "scenes/Registry.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kDensestLevel = 10;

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

WindowedMission densestMission() {
    WindowedMission mission;
    engine::RuntimeOptions options;
    options.dataDir = DUNMERE_DATA_DIR;
    options.seed = 5;
    mission.runtime = std::make_unique<engine::Runtime>(std::move(options));
    scenes::registerAll(mission.runtime->scenes());
    auto& prefs = mission.runtime->preferences();
    prefs.setString(game::keys::GPSeason, "Dunmere");
    prefs.setString(game::keys::GPSeries, "Primary");
    prefs.setInt(game::keys::seriesLevel("Dunmere", "Primary"), kDensestLevel);
    client::WindowOptions window;
    window.vsync = false;
    window.sound = false;
    mission.window = std::make_unique<client::Client>(*mission.runtime, DUNMERE_DATA_DIR, window);
    mission.runtime->loadSceneNow(*mission.runtime->scenes().indexOf("GamePlay"));
    mission.runtime->step(kFrame);
    mission.runtime->findObjectOfType<game::Message_Popup>()->Exit();
    for (int frame = 0; frame < 300; ++frame) mission.frame();
    return mission;
}

void DensestLayoutWindowFrame(benchmark::State& state) {
    if (!client::Client::displayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const std::string threads = std::to_string(state.range(0));
    setenv("LP_NUM_THREADS", threads.c_str(), 1);
    const WindowedMission mission = densestMission();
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

BENCHMARK(DensestLayoutWindowFrame)
    ->ArgName("LP_NUM_THREADS")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
