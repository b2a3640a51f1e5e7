// One headless frame of a campaign mission: the densest shipped layout (the fortress, 32
// enemies with navigation agents) after the briefing, and a stress scene of 500 soldiers on
// one field. Goals: a median frame under 250 microseconds for the layout and under 5 ms for
// the stress scene; the runner's resident memory in a mission under 64 MiB (the VmHWM and
// VmRSS counters, MiB, of this process after the mission was built and played).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "controls/InputControl.h"
#include "engine/core/Runtime.h"
#include "kit/PlayerRig.h"
#include "menus/Message_Popup.h"
#include "mission/GameManager.h"
#include "opponents/HitRules.h"
#include "profile/ProfileKeys.h"
#include "scenes/LevelBuilder.h"
#include "scenes/Registry.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kDensestLevel = 10;
constexpr int kStressEnemies = 500;

// A /proc/self/status figure ("VmHWM", "VmRSS") in MiB.
double statusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
}

void reportMemory(benchmark::State& state) {
    state.counters["VmHWM_MiB"] = statusMiB("VmHWM");
    state.counters["VmRSS_MiB"] = statusMiB("VmRSS");
}

std::unique_ptr<engine::Runtime> densestMission() {
    engine::RuntimeOptions options;
    options.dataDir = DUNMERE_DATA_DIR;
    options.seed = 5;
    auto runtime = std::make_unique<engine::Runtime>(std::move(options));
    scenes::registerAll(runtime->scenes());
    auto& prefs = runtime->preferences();
    prefs.setString(game::keys::GPSeason, "Dunmere");
    prefs.setString(game::keys::GPSeries, "Primary");
    prefs.setInt(game::keys::seriesLevel("Dunmere", "Primary"), kDensestLevel);
    runtime->loadSceneNow(*runtime->scenes().indexOf("GamePlay"));
    runtime->step(kFrame);
    runtime->findObjectOfType<game::Message_Popup>()->Exit();
    for (int frame = 0; frame < 300; ++frame) runtime->step(kFrame);
    return runtime;
}

// 500 soldiers in rows on one wide field, a third of them patrolling, around the player.
scenes::LevelLayout stressLayout() {
    scenes::LevelLayout layout;
    layout.name = "Stress";
    layout.enemyCount = kStressEnemies;
    layout.boxes.push_back({"Ground", {0, -0.1f, 0}, {240, 0.2f, 240}, true});
    for (int i = 0; i < kStressEnemies; ++i) {
        scenes::LayoutEnemy enemy;
        enemy.name = "Soldier" + std::to_string(i);
        const float x = -100 + 8.0f * static_cast<float>(i % 25);
        const float z = -20 - 8.0f * static_cast<float>(i / 25);
        enemy.position = {x, 0, z};
        enemy.kind = i % 3 == 0 ? game::EnemyType::Attacking : game::EnemyType::Static;
        if (enemy.kind == game::EnemyType::Attacking) enemy.patrol = {{x, 0, z}, {x + 4, 0, z}};
        layout.enemies.push_back(enemy);
    }
    return layout;
}

void buildStressScene(engine::Runtime& runtime) {
    game::registerHitRules(runtime);
    const kit::PlayerRig rig = kit::buildPlayerRig(runtime, {0, 1.8f, 0});
    auto& input = rig.player->addComponent<game::InputControl>();
    engine::Object& holder = runtime.createObject("GameManager");
    holder.setTag("GC");
    auto& board = holder.addComponent<game::GameManager>();
    board.Player = *rig.player;
    board.playerComponents = rig.fpsPlayer;
    board.inputcontroller = input;
    scenes::BuiltLevel level = scenes::buildLevel(runtime, stressLayout(), 1, {}, {});
    board.levelManager.push_back(std::move(level.record));
    board.startmanager.push_back(std::move(level.briefing));
}

std::unique_ptr<engine::Runtime> stressMission() {
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->preferences().setString(game::keys::GPSeason, "Dunmere");
    runtime->preferences().setString(game::keys::GPSeries, "Primary");
    runtime->preferences().setInt(game::keys::seriesLevel("Dunmere", "Primary"), 1);
    runtime->scenes().add("Stress", buildStressScene);
    runtime->loadSceneNow(0);
    for (int frame = 0; frame < 120; ++frame) runtime->step(kFrame);
    return runtime;
}

void DensestLayoutFrame(benchmark::State& state) {
    auto runtime = densestMission();
    for (auto _ : state) runtime->step(kFrame);
    reportMemory(state);
}

void StressSceneFrame(benchmark::State& state) {
    auto runtime = stressMission();
    for (auto _ : state) runtime->step(kFrame);
    reportMemory(state);
}

BENCHMARK(DensestLayoutFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(StressSceneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
