// The sound of a campaign fight: the fortress (level 10) with its reinforcement wave brought in
// at once, all 32 soldiers alerted and firing, the player firing back, every sound going to
// OpenAL Soft's loopback device. Each frame is timed on the game's side of the mix (the sources'
// plays and stops, the device's voices and its update of the listener and of every sounding
// voice); the mixing itself, which OpenAL Soft does on its own thread at a sound card, is timed
// apart (openal_mix_us, a sixtieth of a second of samples a frame). Goal: the game's side
// <= 0.5 ms a frame at the median and p99.
// Counters: plays_per_frame (sounds started), voices (mean sounding), stolen and refused (sounds
// that took a voice from a lesser one, and sounds that found none), frame_us (the whole frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Figures.h"
#include "client/sound/OpenAlDevice.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Runtime.h"
#include "kit/FPSPlayer.h"
#include "menus/Message_Popup.h"
#include "mission/GameManager.h"
#include "mission/LevelManager.h"
#include "mission/RespawnController.h"
#include "opponents/AIController.h"
#include "profile/ProfileKeys.h"
#include "scenes/Registry.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFortress = 10;
constexpr int kSettleFrames = 300;
constexpr int kTimedFrames = 900;
constexpr int kAimUpFrames = 30;
constexpr int kMixFrames = client::OpenAlDevice::kLoopbackRate / 60;

using Clock = std::chrono::steady_clock;

// The loopback device, with the time the game spends in it counted.
class TimedDevice final : public engine::AudioDevice {
public:
    explicit TimedDevice(std::unique_ptr<client::OpenAlDevice> device)
        : device_(std::move(device)) {}
    client::OpenAlDevice& device() { return *device_; }
    double& seconds() { return seconds_; }

    void play(const engine::AudioSource& s, const engine::AudioClip& c, float from) override {
        timed([&] { device_->play(s, c, from); });
    }
    void playOneShot(const engine::AudioSource& s, const engine::AudioClip& c,
                     float volume) override {
        timed([&] { device_->playOneShot(s, c, volume); });
    }
    void stop(const engine::AudioSource& s) override {
        timed([&] { device_->stop(s); });
    }
    void release(const engine::AudioSource& s) override {
        timed([&] { device_->release(s); });
    }
    template <class F>
    void timed(F&& f) {
        const auto start = Clock::now();
        f();
        seconds_ += std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    std::unique_ptr<client::OpenAlDevice> device_;
    double seconds_ = 0;
};

void FortressFight(benchmark::State& state) {
    engine::RuntimeOptions options;
    options.dataDir = DUNMERE_DATA_DIR;
    options.seed = 5;
    engine::Runtime runtime(std::move(options));
    scenes::registerAll(runtime.scenes());
    auto bank = std::make_shared<const client::SoundBank>(
        client::SoundBank::load(std::filesystem::path(DUNMERE_DATA_DIR) / "Sounds" / "Sounds.xml"));
    auto owned = std::make_unique<TimedDevice>(
        std::make_unique<client::OpenAlDevice>(bank, client::OpenAlDevice::Output::Loopback));
    TimedDevice& timed = *owned;
    runtime.state<engine::AudioOutput>().setDevice(std::move(owned));
    auto& prefs = runtime.preferences();
    prefs.setString(game::keys::GPSeason, "Dunmere");
    prefs.setString(game::keys::GPSeries, "Primary");
    prefs.setInt(game::keys::seriesLevel("Dunmere", "Primary"), kFortress);
    runtime.loadSceneNow(*runtime.scenes().indexOf("GamePlay"));
    runtime.step(kFrame);
    auto* briefing = runtime.findObjectOfType<game::Message_Popup>();
    if (!briefing) {
        state.SkipWithError("the fortress did not load");
        return;
    }
    briefing->Exit();
    auto* board = game::GameManager::Instance(runtime);
    game::LevelManager& layout = *board->currentLayout();
    layout.isRespawn = false;
    for (auto& enemy :
         layout.RespawnObject->getComponent<game::RespawnController>()->RespawnObjects) {
        auto* ai = enemy->getComponent<game::AIController>();
        ai->setEnabled(false);
        enemy->setActive(true);
        ai->setEnabled(true);
    }
    auto* player = runtime.findObjectOfType<kit::FPSPlayer>();
    int played = 0;
    const auto frame = [&] {
        player->hitPoints = 1e9f;
        runtime.input().setAxis("Mouse Y", played++ < kAimUpFrames ? 5.0f : 0.0f);
        board->inputcontroller->FireButton(true);
        const auto start = Clock::now();
        runtime.step(kFrame);
        const double stepped =
            std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        timed.timed([&] { timed.device().update(runtime); });
        return stepped;
    };
    for (int i = 0; i < kSettleFrames; ++i) {
        frame();
        timed.device().render(kMixFrames);
    }
    const auto soldiers = runtime.findObjectsOfType<game::AIController>();
    const auto alerted = std::count_if(soldiers.begin(), soldiers.end(),
                                       [](const auto* s) { return s->isAttacked; });
    if (soldiers.size() < 32 || alerted < 32) {
        state.SkipWithError("fewer than 32 soldiers in play and alerted");
        return;
    }
    bench::FrameTimes game, mix;
    double frames = 0, voices = 0;
    const client::OpenAlDevice::Counts before = timed.device().counts();
    for (auto _ : state) {
        for (int i = 0; i < kTimedFrames; ++i) {
            timed.seconds() = 0;
            frames += frame();
            game.add(timed.seconds() * 1e6);
            const auto start = Clock::now();
            timed.device().render(kMixFrames);
            mix.add(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            voices += static_cast<double>(timed.device().voicesSounding());
        }
        state.SetIterationTime(game.median() * 1e-6);
    }
    const client::OpenAlDevice::Counts& after = timed.device().counts();
    const double count = static_cast<double>(game.count());
    game.report(state);
    state.counters["openal_mix_us"] = mix.median();
    state.counters["frame_us"] = frames / count;
    state.counters["plays_per_frame"] = (after.started - before.started) / count;
    state.counters["voices"] = voices / count;
    state.counters["stolen"] = after.stolen - before.stolen;
    state.counters["refused"] = after.refused - before.refused;
    runtime.state<engine::AudioOutput>().setDevice(nullptr);
}

BENCHMARK(FortressFight)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
