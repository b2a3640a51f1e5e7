// Wall time from spawning `dunmere --headless --frames 1` to its exit: start-up, the profile
// opening, the first scene and one frame (plus the shutdown, which keeps this an upper bound).
// BM_LoadOnly spawns `dunmere --help`, which exits before the game starts: the share of the
// start that is the system loading the program and its shared libraries.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Figures.h"
#include "Spawn.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

void BM_StartToFirstFrame(benchmark::State& state) {
    const support::TempFolder folder;
    const std::string profile = (folder / "profile.db").string();
    for (auto _ : state) {
        if (!bench::runToExit(
                {DUNMERE_BINARY, "--headless", "--frames", "1", "--profile", profile})) {
            state.SkipWithError("dunmere did not run");
            break;
        }
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadOnly(benchmark::State& state) {
    for (auto _ : state) {
        if (!bench::runToExit({DUNMERE_BINARY, "--help"})) {
            state.SkipWithError("dunmere did not run");
            break;
        }
    }
}
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
