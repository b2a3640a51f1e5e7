// One headless frame of a campaign mission in the whole "GamePlay" scene (board, HUD with every
// enemy's marker, player rig, sound), timed frame by frame; the figure is the median frame.
//
//   DensestLayout      the fortress (level 10) with its reinforcement wave brought in at once,
//                      so all 32 soldiers are in play; alerted, firing, the player walking and
//                      firing. Goal: under 100 us.
//   Soldiers/N         a generated layout of N soldiers on one field, one in three walking a
//                      patrol and an attack route, the others standing; idle (nobody alerted)
//                      or in combat as above. Goals: 1,000 in combat under 2 ms; 3,000 in
//                      combat under 5 ms and under 64 MiB resident.
//
// Before timing, each benchmark checks what it claims: every soldier's agent on the navigation
// mesh, every soldier's marker on the HUD, and in combat every soldier alerted; a benchmark
// whose setup falls short fails instead of measuring less.
// Counters: frame_median_us, us_per_enemy, allocs_per_frame (every malloc of the process, C++
// new included, during the timed frames), VmRSS_MiB and VmHWM_MiB (run one benchmark alone
// with --benchmark_filter for the resident figure of that scene only).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "controls/InputControl.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "kit/FPSPlayer.h"
#include "menus/Message_Popup.h"
#include "mission/GameManager.h"
#include "mission/RespawnController.h"
#include "opponents/AIController.h"
#include "opponents/ModifiedHealthBar.h"
#include "profile/ProfileKeys.h"
#include "scenes/Registry.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kDensestLevel = 10;
constexpr int kSettleFrames = 300;
constexpr int kAimUpFrames = 30;
// The player walks forward and back, turning about every two seconds.
constexpr int kWalkTurnFrames = 120;
constexpr float kSoldierSpacing = 5;

double statusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
}

// N soldiers in a square in front of the player; every third one walks.
std::string generatedLevels(int soldiers) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(soldiers))));
    const float depth = kSoldierSpacing * static_cast<float>(side);
    std::ostringstream xml;
    xml << "<Levels><Level name=\"Field\" gun=\"Assault\" health=\"100\" enemyCount=\"" << soldiers
        << "\" start=\"0 1.8 0\" startYaw=\"180\" movePoint=\"0 0 -6\">"
        << "<Briefing title=\"Field\" message=\"Soldiers.\" hint=\"\" view=\"0 5 -20\""
        << " viewYaw=\"180\" offset=\"0 3 12\" firstEnemy=\"\"/>"
        << "<Ground name=\"Ground\" center=\"0 -0.1 " << -(10 + depth / 2) << "\" size=\""
        << depth + 20 << " 0.2 " << depth + 40 << "\"/>";
    for (int i = 0; i < soldiers; ++i) {
        const float x = kSoldierSpacing * (static_cast<float>(i % side) - side / 2.0f);
        const float z = -15 - kSoldierSpacing * static_cast<float>(i / side);
        xml << "<Enemy name=\"Soldier" << i << "\" position=\"" << x << " 0 " << z << "\"";
        if (i % 3 == 0) {
            xml << " kind=\"Attacking\" patrol=\"" << x << " 0 " << z << "; " << x + 2 << " 0 " << z
                << "\" attack=\"" << x << " 0 " << z + 2 << "; " << x + 2 << " 0 " << z + 2
                << "\" runSpeed=\"2\"";
        } else {
            xml << " kind=\"Static\"";
        }
        xml << " damage=\"1\" fireInterval=\"2.5\"/>";
    }
    xml << "</Level></Levels>";
    return xml.str();
}

// A campaign mission after its briefing, with what its benchmark checks and drives.
class Mission {
public:
    // The shipped layouts, level `level`.
    explicit Mission(int level) { load(DUNMERE_DATA_DIR, level); }
    // A data folder whose campaign file holds one generated layout of `soldiers`.
    explicit Mission(const std::string& levels) {
        std::filesystem::create_directories(data_.path() / "Levels");
        std::filesystem::create_directory_symlink(
            std::filesystem::path(DUNMERE_DATA_DIR) / "CustomData", data_.path() / "CustomData");
        data_.write("Levels/Dunmere.xml", levels);
        load(data_.path(), 1);
    }

    engine::Runtime& runtime() { return *runtime_; }
    game::GameManager& board() { return *game::GameManager::Instance(*runtime_); }

    // The soldiers of the layout in play.
    std::vector<game::AIController*> soldiers() const {
        return runtime_->findObjectsOfType<game::AIController>();
    }

    void bringWaveNow() {
        game::LevelManager& layout = *board().currentLayout();
        layout.isRespawn = false;
        auto* wave = layout.RespawnObject->getComponent<game::RespawnController>();
        for (auto& enemy : wave->RespawnObjects) {
            auto* ai = enemy->getComponent<game::AIController>();
            ai->setEnabled(false);
            enemy->setActive(true);
            ai->setEnabled(true);
        }
    }

    // Fills the input of the next frame: in combat the player looks up into the sky (so the
    // soldiers stay alive), walks and keeps firing; the soldiers' fire never brings it down.
    void drive(bool combat, int frame) {
        engine::Input& input = runtime_->input();
        player_->hitPoints = 1e9f;
        if (!combat) return;
        input.setAxis("Mouse Y", frame < kAimUpFrames ? 5.0f : 0.0f);
        input.setAxis("Joystick Move Y", (frame / kWalkTurnFrames) % 2 == 0 ? 1.0f : -1.0f);
        board().inputcontroller->FireButton(true);
    }

    // Plays `frames` frames of driven input without timing them.
    void play(bool combat, int frames) {
        for (int i = 0; i < frames; ++i) {
            drive(combat, played_++);
            runtime_->step(kFrame);
        }
    }

    // Times one driven frame; returns microseconds.
    double timedFrame(bool combat, std::uint64_t& allocated) {
        drive(combat, played_++);
        const std::uint64_t before = bench::allocations();
        const auto start = std::chrono::steady_clock::now();
        runtime_->step(kFrame);
        const auto end = std::chrono::steady_clock::now();
        allocated += bench::allocations() - before;
        return std::chrono::duration<double, std::micro>(end - start).count();
    }

private:
    void load(const std::filesystem::path& dataDir, int level) {
        engine::RuntimeOptions options;
        options.dataDir = dataDir;
        options.seed = 5;
        runtime_ = std::make_unique<engine::Runtime>(std::move(options));
        scenes::registerAll(runtime_->scenes());
        auto& prefs = runtime_->preferences();
        prefs.setString(game::keys::GPSeason, "Dunmere");
        prefs.setString(game::keys::GPSeries, "Primary");
        prefs.setInt(game::keys::seriesLevel("Dunmere", "Primary"), level);
        runtime_->loadSceneNow(*runtime_->scenes().indexOf("GamePlay"));
        runtime_->step(kFrame);
        runtime_->findObjectOfType<game::Message_Popup>()->Exit();
        player_ = runtime_->findObjectOfType<kit::FPSPlayer>();
    }

    support::TempFolder data_;
    std::unique_ptr<engine::Runtime> runtime_;
    kit::FPSPlayer* player_ = nullptr;
    int played_ = 0;
};

// What the benchmark claims of its scene, or why it does not hold.
std::string setupFault(Mission& mission, std::size_t expected, bool combat) {
    const auto soldiers = mission.soldiers();
    if (soldiers.size() < expected) {
        return std::to_string(soldiers.size()) + " soldiers in play, not " +
               std::to_string(expected);
    }
    for (game::AIController* soldier : soldiers) {
        const std::string& name = soldier->object().name();
        auto* agent = soldier->object().getComponent<engine::NavMeshAgent>();
        if (!agent || !agent->isOnNavMesh()) return name + " is not on the navigation mesh";
        auto* marker = soldier->object().getComponent<game::ModifiedHealthBar>();
        if (!marker || !marker->HealthBar) return name + " has no marker on the HUD";
        if (combat && !soldier->isAttacked) return name + " is not alerted";
    }
    return {};
}

void measure(benchmark::State& state, Mission& mission, std::size_t soldiers, bool combat) {
    mission.play(combat, kSettleFrames);
    if (const std::string fault = setupFault(mission, soldiers, combat); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    std::vector<double> frames;
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        const double us = mission.timedFrame(combat, allocated);
        state.SetIterationTime(us / 1e6);
        frames.push_back(us);
    }
    if (frames.empty()) return;
    std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
    const double median = frames[frames.size() / 2];
    const double count = static_cast<double>(frames.size());
    state.counters["frame_median_us"] = median;
    state.counters["us_per_enemy"] = median / static_cast<double>(soldiers);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / count;
    state.counters["allocs_per_enemy"] =
        static_cast<double>(allocated) / count / static_cast<double>(soldiers);
    const auto inPlay = mission.soldiers();
    state.counters["alerted"] = static_cast<double>(
        std::count_if(inPlay.begin(), inPlay.end(),
                      [](const game::AIController* soldier) { return soldier->isAttacked; }));
    state.counters["VmRSS_MiB"] = statusMiB("VmRSS");
    state.counters["VmHWM_MiB"] = statusMiB("VmHWM");
}

void DensestLayout(benchmark::State& state) {
    Mission mission(kDensestLevel);
    mission.bringWaveNow();
    measure(state, mission, 32, true);
}

void Soldiers(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    const bool combat = state.range(1) != 0;
    Mission mission(generatedLevels(soldiers));
    measure(state, mission, static_cast<std::size_t>(soldiers), combat);
}

BENCHMARK(DensestLayout)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2);
BENCHMARK(Soldiers)
    ->ArgNames({"soldiers", "combat"})
    ->ArgsProduct({{30, 300, 1000, 3000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(1);

}  // namespace

BENCHMARK_MAIN();
