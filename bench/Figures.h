// What every frame benchmark reports of its timed frames: the median, the 99th percentile and
// the worst frame (a player feels the worst frames, which a median never contains), and the
// machine they were measured on, so that figures from two machines are never compared unawares.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace bench {

class FrameTimes {
public:
    void add(double microseconds) { frames_.push_back(microseconds); }
    bool empty() const { return frames_.empty(); }
    std::size_t count() const { return frames_.size(); }

    // The frame at quantile q (0..1) of the timed frames, by the nearest-rank rule.
    double quantile(double q) const {
        std::vector<double> sorted = frames_;
        std::sort(sorted.begin(), sorted.end());
        const auto rank =
            static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
        return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
    }
    double median() const { return quantile(0.5); }

    // frame_median_us, frame_p99_us and frame_max_us.
    void report(benchmark::State& state) const {
        if (frames_.empty()) return;
        state.counters["frame_median_us"] = median();
        state.counters["frame_p99_us"] = quantile(0.99);
        state.counters["frame_max_us"] = quantile(1);
    }

private:
    std::vector<double> frames_;
};

inline std::string cpuModel() {
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos)
                return line.substr(line.find_first_not_of(' ', colon + 1));
        }
    }
    return "unknown";
}

inline double statusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
}

// The main of every benchmark program: Google Benchmark's own, with the machine in the context
// it prints. Repetitions and filters come from the command line (--benchmark_repetitions=N).
inline int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("cpu_model", cpuModel());
    benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
