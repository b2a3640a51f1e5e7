// Autoplayed campaign missions one after another in one process, every layout with several
// seeds and a scene reload between missions, to find leaks (run it under ASan + LSan) and
// memory that grows from mission to mission. Prints the figures; fails when resident memory
// after the warm-up grows by 5 % or more. Usage: soak [MISSIONS] [--report-growth] (default
// 2000); with --report-growth the growth is printed only: a short run under ASan measures mostly
// its quarantine filling up.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "app/Autoplay.h"
#include "engine/core/Runtime.h"
#include "mission/LevelCounts.h"
#include "scenes/Registry.h"

namespace {

constexpr double kAllowedGrowth = 0.05;

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    const int missions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    // The first fifth fills the allocator's pools and caches; growth is measured from there.
    const int warmUp = std::max(1, missions / 5);
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = DUNMERE_DATA_DIR;
    engine::Runtime runtime(std::move(runtimeOptions));
    scenes::registerAll(runtime.scenes());
    app::Options options;
    options.headless = true;
    const int layouts = std::max(1, game::LevelCounts(runtime).campaignLayouts());
    int wins = 0;
    long warm = 0;
    long peak = 0;
    for (int mission = 0; mission < missions; ++mission) {
        options.level = mission % layouts + 1;
        runtime.random().reseed(static_cast<std::uint64_t>(mission / layouts));
        std::ostringstream report;
        if (app::runAutoplay(runtime, options, report) == 0) ++wins;
        const long now = residentKiB();
        if (mission + 1 == warmUp) warm = now;
        if (mission + 1 > warmUp) peak = std::max(peak, now);
    }
    const long end = residentKiB();
    const double growth = warm > 0 ? static_cast<double>(std::max(peak, end) - warm) / warm : 0;
    std::printf(
        "soak: %d missions, %d won; resident %ld KiB after %d (warm-up), peak %ld KiB, "
        "%ld KiB at the end: %+.2f %%\n",
        missions, wins, warm, warmUp, peak, end, growth * 100);
    const bool reportOnly = argc > 2 && std::string_view(argv[2]) == "--report-growth";
    return reportOnly || growth < kAllowedGrowth ? 0 : 1;
}
