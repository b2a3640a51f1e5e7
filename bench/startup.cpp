// Wall time from spawning `dunmere --headless --frames 1` to its exit: start-up, the profile
// opening, the first scene and one frame (plus the shutdown, which keeps this an upper bound).
// BM_LoadOnly spawns `dunmere --help`, which exits before the game starts: the share of the
// start that is the system loading the program and its shared libraries.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Figures.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

bool runToExit(std::vector<std::string> args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = -1;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        waitpid(child, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const support::TempFolder folder;
    const std::string profile = (folder / "profile.db").string();
    for (auto _ : state) {
        if (!runToExit({DUNMERE_BINARY, "--headless", "--frames", "1", "--profile", profile})) {
            state.SkipWithError("dunmere did not run");
            break;
        }
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadOnly(benchmark::State& state) {
    for (auto _ : state) {
        if (!runToExit({DUNMERE_BINARY, "--help"})) {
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
