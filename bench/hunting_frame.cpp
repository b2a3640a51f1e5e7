// One headless frame of a hunt, timed frame by frame after a warm-up: the densest shipped hunting
// level (the most animals, each on a navigation agent, wandering) and a stress scene of 500
// animals on agents on one field, half of them fleeing and half running at the player. Both hunt
// for the whole run: their time limit is out of reach, and a case whose hunt ended or whose
// animals fell fails instead of timing menu frames. Goals: a median frame under 25 microseconds
// for the level and under 1 ms for the stress scene. Counters: the median, p99 and worst frame,
// and the animals in play. HuntStressFloor is the stress scene's lower bound, measured in the
// same scene: DetourCrowd's own update of its agents, timed alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "Figures.h"

#include "controls/InputControl.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerRig.h"
#include "mission/GamePlayController.h"
#include "mission/HuntMission.h"
#include "opponents/Animal.h"
#include "opponents/HitRules.h"
#include "profile/ProfileKeys.h"
#include "scenes/AnimalTemplate.h"
#include "scenes/HuntLayout.h"
#include "scenes/Registry.h"
#include "scenes/parts/Animal.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kStressAnimals = 500;
// A time limit no run reaches, in seconds.
constexpr float kEndlessHunt = 100000;
// The stress field's animals start this far from the player, so that the fastest charger
// (6 m/s) needs longer than a run to reach it and end the hunt.
constexpr float kStressDistance = 300;
constexpr float kStressGround = 700;

std::unique_ptr<engine::Runtime> makeRuntime() {
    engine::RuntimeOptions options;
    options.dataDir = DUNMERE_DATA_DIR;
    options.seed = 5;
    return std::make_unique<engine::Runtime>(std::move(options));
}

// The shipped level with the most animals.
const scenes::HuntLevel& densestLevel(const scenes::HuntingData& data) {
    const scenes::HuntLevel* densest = &data.levels.front();
    for (const scenes::HuntLevel& level : data.levels) {
        if (level.parts.all<scenes::HuntAnimal>().size() >
            densest->parts.all<scenes::HuntAnimal>().size())
            densest = &level;
    }
    return *densest;
}

std::unique_ptr<engine::Runtime> densestHunt() {
    auto runtime = makeRuntime();
    scenes::registerAll(runtime->scenes());
    const scenes::HuntingData data =
        scenes::readHuntingData(*runtime->resources().text(game::kHuntsResource));
    auto& prefs = runtime->preferences();
    prefs.setString(game::keys::Hint, "Done");
    prefs.setString(game::keys::CurrentSeries, "rifle");
    game::writeHuntSelection(prefs, densestLevel(data).mission, {});
    prefs.setFloat(game::keys::GPTime, kEndlessHunt);
    runtime->loadSceneNow(*runtime->scenes().indexOf("GamePlay"));
    for (int frame = 0; frame < 300; ++frame) runtime->step(kFrame);
    return runtime;
}

void buildStressScene(engine::Runtime& runtime) {
    game::registerHuntingHitRules(runtime);
    const kit::PlayerRig rig = kit::buildPlayerRig(runtime, {0, 1.8f, 0});
    rig.player->addComponent<game::InputControl>();
    auto& controller =
        runtime.createObject("GamePlayController").addComponent<game::GamePlayController>();
    engine::Object& root = runtime.createObject("Level 1");
    root.setActive(false);
    engine::Object& ground = runtime.createObject("Ground", &root);
    ground.transform().setPosition({0, -0.1f, -kStressGround / 2 + 20});
    ground.addComponent<engine::NavGeometry>(engine::NavGeometryKind::Walkable, engine::Vec3{},
                                             engine::Vec3{kStressGround, 0.2f, kStressGround});
    ground.addComponent<engine::BoxCollider>(engine::Vec3{kStressGround, 0.2f, kStressGround});
    const game::Animals kinds[] = {game::Animals::Deer, game::Animals::Rabit, game::Animals::Bear,
                                   game::Animals::Rhino};
    for (int i = 0; i < kStressAnimals; ++i) {
        scenes::HuntAnimal animal;
        animal.kind = kinds[i % 4];
        animal.position = {-100 + 8.0f * static_cast<float>(i % 25), 0,
                           -kStressDistance - 8.0f * static_cast<float>(i / 25)};
        scenes::buildAnimal(runtime, root, animal, {animal.kind}, nullptr, {}, i + 1);
    }
    controller.Levels.emplace_back(root);
}

std::unique_ptr<engine::Runtime> stressHunt() {
    auto runtime = makeRuntime();
    auto& prefs = runtime->preferences();
    prefs.setString(game::keys::Hint, "Done");
    prefs.setString(game::keys::GPSeason, "Spring");
    prefs.setString(game::keys::GPSeries, "Sniper");
    prefs.setInt(game::keys::seriesLevel("Spring", "Sniper"), 1);
    prefs.setFloat(game::keys::GPTime, kEndlessHunt);
    prefs.setString(game::keys::CurrentSeries, "rifle");
    runtime->scenes().add("HuntStress", buildStressScene);
    runtime->loadSceneNow(0);
    for (int frame = 0; frame < 120; ++frame) runtime->step(kFrame);
    // Every animal is alerted: deer and rabbits flee from point to point, bears and rhinos run
    // and, after their delay, chase the player.
    game::Animal::Alert(*runtime) = true;
    for (int frame = 0; frame < 60; ++frame) runtime->step(kFrame);
    return runtime;
}

int animalsInPlay(engine::Runtime& runtime) {
    return static_cast<int>(runtime.findObjectsOfType<game::Animal>().size());
}

void measure(benchmark::State& state, engine::Runtime& runtime) {
    const int animals = animalsInPlay(runtime);
    // The charging animals' blows never bring the player down, so the hunt goes on.
    kit::FPSPlayer* player = runtime.findObjectOfType<kit::FPSPlayer>();
    bench::FrameTimes frames;
    for (auto _ : state) {
        if (player) player->hitPoints = 1e9f;
        const auto start = std::chrono::steady_clock::now();
        runtime.step(kFrame);
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        state.SetIterationTime(us / 1e6);
        frames.add(us);
    }
    if (game::GamePlayController::isOver(runtime)) {
        state.SkipWithError("the hunt ended during the timed frames");
        return;
    }
    if (animalsInPlay(runtime) < animals) {
        state.SkipWithError("animals fell during the timed frames");
        return;
    }
    frames.report(state);
    state.counters["animals"] = animals;
}

void DensestHuntFrame(benchmark::State& state) {
    auto runtime = densestHunt();
    measure(state, *runtime);
}

void HuntStressFrame(benchmark::State& state) {
    auto runtime = stressHunt();
    measure(state, *runtime);
}

void HuntStressFloor(benchmark::State& state) {
    auto runtime = stressHunt();
    engine::NavCrowd* crowd = runtime->system<engine::NavigationWorld>().crowd();
    if (!crowd) {
        state.SkipWithError("the stress hunt has no crowd");
        return;
    }
    bench::FrameTimes frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        crowd->update(kFrame);
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        state.SetIterationTime(us / 1e6);
        frames.add(us);
    }
    frames.report(state);
    state.counters["animals"] = animalsInPlay(*runtime);
}

BENCHMARK(DensestHuntFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2);
BENCHMARK(HuntStressFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2);
BENCHMARK(HuntStressFloor)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
