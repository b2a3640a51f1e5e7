// Loading the campaign mission "GamePlay" at the densest layout (the fortress): scene building
// plus its navigation mesh, which is what a mission start or a retry waits for.
//   Cold      a fresh runtime and an empty mesh cache: the mesh is built.
//   Disk      a fresh runtime whose cache folder holds the mesh (a second start).
//   Memory    the same runtime loads the mission again (a retry or replay).
// Goal: a replay or a second start under 30 ms. Each benchmark checks that the layout's mesh
// is there, with every soldier on it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "Figures.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavigationWorld.h"
#include "opponents/AIController.h"
#include "profile/ProfileKeys.h"
#include "scenes/Registry.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kDensestLevel = 10;

std::unique_ptr<engine::Runtime> campaign(const std::filesystem::path& cacheFolder) {
    engine::RuntimeOptions options;
    options.dataDir = DUNMERE_DATA_DIR;
    auto runtime = std::make_unique<engine::Runtime>(std::move(options));
    runtime->state<engine::NavCacheSettings>().folder = cacheFolder;
    scenes::registerAll(runtime->scenes());
    auto& prefs = runtime->preferences();
    prefs.setString(game::keys::GPSeason, "Dunmere");
    prefs.setString(game::keys::GPSeries, "Primary");
    prefs.setInt(game::keys::seriesLevel("Dunmere", "Primary"), kDensestLevel);
    return runtime;
}

// Milliseconds for loading the mission into `runtime`.
double timedLoad(engine::Runtime& runtime) {
    const auto start = std::chrono::steady_clock::now();
    runtime.loadSceneNow(*runtime.scenes().indexOf("GamePlay"));
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

std::string loadFault(engine::Runtime& runtime) {
    if (!runtime.system<engine::NavigationWorld>().hasMesh()) return "no navigation mesh";
    for (auto* soldier : runtime.findObjectsOfType<game::AIController>()) {
        auto* agent = soldier->object().getComponent<engine::NavMeshAgent>();
        if (!agent || !agent->isOnNavMesh()) return soldier->object().name() + " is off the mesh";
    }
    return {};
}

void report(benchmark::State& state, engine::Runtime& runtime, double ms) {
    state.SetIterationTime(ms / 1000);
    if (const std::string fault = loadFault(runtime); !fault.empty()) {
        state.SkipWithError(fault.c_str());
    }
}

void MissionLoadCold(benchmark::State& state) {
    for (auto _ : state) {
        support::TempFolder cache;
        auto runtime = campaign(cache.path());
        report(state, *runtime, timedLoad(*runtime));
    }
}

void MissionLoadDisk(benchmark::State& state) {
    support::TempFolder cache;
    timedLoad(*campaign(cache.path()));
    for (auto _ : state) {
        auto runtime = campaign(cache.path());
        report(state, *runtime, timedLoad(*runtime));
    }
}

void MissionLoadMemory(benchmark::State& state) {
    auto runtime = campaign({});
    timedLoad(*runtime);
    for (auto _ : state) report(state, *runtime, timedLoad(*runtime));
}

BENCHMARK(MissionLoadCold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(MissionLoadDisk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(MissionLoadMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
