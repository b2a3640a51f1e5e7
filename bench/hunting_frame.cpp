// One headless frame of a hunt: the densest shipped hunting level (the most animals, each on a
// navigation agent, wandering) and a stress scene of 500 animals on agents on one field, half of
// them fleeing and half running at the player. Goals: a median frame under 250 microseconds for the
// level and under 5 ms for the stress scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "controls/InputControl.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "kit/PlayerRig.h"
#include "mission/GamePlayController.h"
#include "mission/HuntMission.h"
#include "opponents/Animal.h"
#include "opponents/HitRules.h"
#include "profile/ProfileKeys.h"
#include "scenes/AnimalTemplate.h"
#include "scenes/HuntLayout.h"
#include "scenes/Registry.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kStressAnimals = 500;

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
        if (level.animals.size() > densest->animals.size()) densest = &level;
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
    ground.transform().setPosition({0, -0.1f, -100});
    ground.addComponent<engine::NavGeometry>(engine::NavGeometryKind::Walkable, engine::Vec3{},
                                             engine::Vec3{240, 0.2f, 240});
    ground.addComponent<engine::BoxCollider>(engine::Vec3{240, 0.2f, 240});
    const game::Animals kinds[] = {game::Animals::Deer, game::Animals::Rabit, game::Animals::Bear,
                                   game::Animals::Rhino};
    for (int i = 0; i < kStressAnimals; ++i) {
        scenes::HuntAnimal animal;
        animal.kind = kinds[i % 4];
        animal.position = {-100 + 8.0f * static_cast<float>(i % 25), 0,
                           -20 - 8.0f * static_cast<float>(i / 25)};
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
    prefs.setFloat(game::keys::GPTime, 100000);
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

void DensestHuntFrame(benchmark::State& state) {
    auto runtime = densestHunt();
    for (auto _ : state) runtime->step(kFrame);
}

void HuntStressFrame(benchmark::State& state) {
    auto runtime = stressHunt();
    for (auto _ : state) runtime->step(kFrame);
}

BENCHMARK(DensestHuntFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(HuntStressFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
