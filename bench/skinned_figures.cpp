// Skinned figures drawn in a window at 1280x720 on this machine's OpenGL (Mesa's software
// renderer under Xvfb): 100 soldiers walking, each in its own step of the walk, all in view of
// one camera over a plain ground with the sun's shadows, with Mesa on 4 threads.
//   SkinnedSoldiers   the median frame (the step, the drawing and the swap). Goal: 12 ms on 4
//                     threads; ClientCPU_ms is the client's own share (the clips and joints of
//                     every figure among it).
// Needs a display (run it under scripts/on-xvfb); without one it reports an error and measures
// nothing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "Figures.h"

#include "client/Client.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kSide = 10;  // soldiers a row, and rows

void SkinnedSoldiers(benchmark::State& state) {
    setenv("LP_NUM_THREADS", std::to_string(state.range(0)).c_str(), 1);
    if (!client::Client::displayAvailable()) {
        state.SkipWithError("no display: run under scripts/on-xvfb");
        return;
    }
    engine::RuntimeOptions options;
    options.dataDir = DUNMERE_DATA_DIR;
    engine::Runtime runtime(std::move(options));
    engine::Object& eye = runtime.createObject("Camera");
    eye.addComponent<engine::Camera>();
    eye.transform().setPosition({0, 6, -4});
    eye.transform().setEulerAngles({25, 0, 0});
    runtime.createObject("Sun").addComponent<engine::Light>().transform().setEulerAngles(
        {50, 30, 0});
    engine::Object& ground = runtime.createObject("Ground");
    ground.addComponent<engine::MeshRenderer>().mesh = "ground";
    ground.transform().setLocalScale({60, 0.1f, 60});
    ground.transform().setPosition({0, -0.05f, 20});
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            engine::Object& soldier = runtime.createObject("Soldier");
            soldier.transform().setPosition({static_cast<float>(column - kSide / 2) * 1.6f, 0,
                                             4 + static_cast<float>(row) * 2.2f});
            soldier.transform().setEulerAngles({0, static_cast<float>(row * 37 + column * 11), 0});
            soldier.addComponent<engine::SkinnedMeshRenderer>().mesh = "soldier";
            soldier.addComponent<engine::Animator>().setFloat("Speed", 1);
        }
    }
    client::WindowOptions window;
    window.vsync = false;
    window.sound = false;
    client::Client client(runtime, DUNMERE_DATA_DIR, window);
    const auto frame = [&] {
        client.pollEvents();
        client.beginFrame();
        runtime.step(kFrame);
        client.present();
    };
    for (int i = 0; i < 60; ++i) frame();
    bench::FrameTimes frames;
    double clientSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        state.SetIterationTime(us / 1e6);
        frames.add(us);
        clientSeconds += client.stats().clientSeconds;
    }
    frames.report(state);
    state.counters["ClientCPU_ms"] = clientSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["DrawCalls"] = client.stats().drawCalls;
}

BENCHMARK(SkinnedSoldiers)
    ->ArgName("LP_NUM_THREADS")
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
